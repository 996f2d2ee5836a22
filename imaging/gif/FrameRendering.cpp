/*
 * Renders a frame's pixel indexes into an 8-bit bitmap on demand and keeps the result, together
 * with a 1-bit mask of the transparent pixels. GetBitmap and HasMask are the ways in; both lead to
 * Render, which either copies the indexes or dithers them to a fixed palette. Freeing the bitmap
 * or the mask makes the next request render again, and that is how a change of palette takes
 * effect.
 */
#include "imaging/GIFImage_7.h"
#include "imaging/gif/Blocks.h"
#include "imaging/gif/Dither.h"
#include "imaging/gif/Progress.h"

namespace folvanex {
namespace {

/// What the transparent pixels of a dithered frame hold. It need not be an index into the cube.
uint8_t DitheredFillValue(TColor transparent) {
    return static_cast<uint8_t>(ScaleRounded(RedOf(transparent), 36, CubeStep) +
                                ScaleRounded(GreenOf(transparent), 6, CubeStep) + BlueOf(transparent) / CubeStep + 1);
}

TBitmap NewFrameBitmap(const TGIFSubImage& frame) try {
    return TBitmap(pf8bit, frame.GetWidth(), frame.GetHeight(), frame.FramePalette());
} catch (const std::bad_alloc&) {
    throw EOutOfMemory("Failed to allocate memory for GIF DIB");
}

} // namespace

TBitmap* TGIFSubImage::GetBitmap() {
    if (FrameBitmap || GetEmpty())
        return FrameBitmap.get();
    try {
        const TGIFProgress progress(Image, *this, "Rendering...");
        progress.Run([&] { Render(progress); }, Image.PaletteModified);
        if (Image.PaletteModified)
            Image.Changed(*this);
    } catch (const EAbort&) {
        // Whoever cancelled knows why there is no bitmap.
    }
    return FrameBitmap.get();
}

bool TGIFSubImage::HasMask() {
    // The mask is only made during rendering, and GetBitmap returns at once while a bitmap exists.
    // The bitmap is therefore dropped first to force a new pass.
    if (MaskPending && HasTransparency) {
        FreeFrameBitmap();
        GetBitmap();
    }
    return MaskBitmap != nullptr;
}

void TGIFSubImage::FreeMask() {
    MaskBitmap.reset();
    MaskPending = true;
}

TPalette TGIFSubImage::FramePalette() const {
    // A finished bitmap comes first, since its pixels are indexes into the palette it was rendered
    // with. After it come a palette set from outside, the dithering palette, the local table and
    // at last the image's shared palette.
    if (FrameBitmap && !FrameBitmap->Colors().empty())
        return FrameBitmap->Colors();
    if (!KeptPalette.empty())
        return KeptPalette;
    if (Image.ShouldDither())
        return Create216ColorPalette();
    return LocalColors.Count() > 0 ? LocalColors.ExportPalette() : Image.SharedPalette();
}

void TGIFSubImage::ReplacePalette(const TPalette& palette) {
    if (palette == KeptPalette)
        return;
    KeptPalette = palette;
    // FramePalette prefers the colours of an existing bitmap, so the new palette has no effect
    // until that bitmap is gone.
    if (FrameBitmap && FrameBitmap->Colors() != palette)
        PaletteChanged();
}

void TGIFSubImage::PaletteChanged() {
    if (!FrameBitmap)
        return;
    FreeFrameBitmap();
    // The flag makes GetBitmap report a change once the frame has been rendered again.
    Image.PaletteModified = true;
    Image.Changed(*this);
}

void TGIFSubImage::Render(const TGIFProgress& progress) {
    // The bitmap is stored last, so a cancelled or failed rendering leaves none behind and the
    // next request starts afresh.
    auto bitmap = std::make_unique<TBitmap>(Image.ShouldDither() ? RenderDithered(progress) : RenderPlain(progress));
    if (const auto transparent = TransparentIndex(); transparent && MaskPending)
        MaskBitmap = RenderMask(*transparent);
    MaskPending = false;
    FrameBitmap = std::move(bitmap);
}

TBitmap TGIFSubImage::RenderPlain(const TGIFProgress& progress) {
    TBitmap bitmap = NewFrameBitmap(*this);
    for (int y = 0; y < GetHeight(); ++y) {
        progress.ReportRow(y, GetHeight());
        // The indexes are copied as they are, so the bitmap's palette has to list its colours in
        // the order of the frame's table.
        std::ranges::copy(PixelRow(y), bitmap.WritableScanLine(y).begin());
    }
    return bitmap;
}

TBitmap TGIFSubImage::RenderDithered(const TGIFProgress& progress) {
    const TGIFColorMap& colors = ActiveColors();
    if (colors.Count() == 0)
        RaiseGIFError(NoColorTableMessage);
    const std::optional<uint8_t> transparent = TransparentIndex();
    const uint8_t fill = transparent ? DitheredFillValue(colors.PixelColor(*transparent)) : 0;

    TBitmap bitmap = NewFrameBitmap(*this);
    TNetscapeColorLookup lookup;
    TFloydSteinbergDitherer engine(GetWidth(), lookup);
    for (int y = 0; y < GetHeight(); ++y, engine.EndRow()) {
        progress.ReportRow(y, GetHeight());
        const TByteSpan source = PixelRow(y);
        const TWritableSpan row = bitmap.WritableScanLine(y);
        // The engine decides the order of the columns. Each pass must move it on through
        // SkipColumn or PickColor, or the row would never end.
        while (engine.IsInRow()) {
            const int x = engine.GetScanColumn();
            if (source[x] == transparent) {
                row[x] = fill;
                engine.SkipColumn();
            } else {
                row[x] = engine.PickColor(colors.PixelColor(source[x])).Index;
            }
        }
    }
    return bitmap;
}

std::unique_ptr<TBitmap> TGIFSubImage::RenderMask(uint8_t transparent) {
    // Without a transparent pixel there is no mask, and PaintStretched then paints the frame as
    // opaque even though it has a transparent index.
    if (!ScanForByte(Pixels, transparent))
        return nullptr;
    auto mask = std::make_unique<TBitmap>(pf1bit, GetWidth(), GetHeight());
    for (int y = 0; y < GetHeight(); ++y) {
        const TByteSpan source = PixelRow(y);
        const TWritableSpan row = mask->WritableScanLine(y);
        for (size_t x = 0; x < source.size(); ++x)
            SetPackedPixel(row, x, 1, source[x] == transparent);
    }
    return mask;
}

} // namespace folvanex
