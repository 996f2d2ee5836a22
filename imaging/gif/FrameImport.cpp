/*
 * Turns other pictures into frames. Assign chooses the way by the type of the source: a frame is
 * copied, a bitmap is imported, and other graphics become a bitmap first and then take the same
 * path. The import reduces bitmaps of more than 8 bits, sizes the frame and stores each pixel as
 * an index into the local colour table. Transparency comes last, when masked pixels get an index
 * of their own.
 */
#include "imaging/GIFImage_7.h"
#include "imaging/gif/Progress.h"
#include "platform/MaskedGraphic.h"
#include "platform/Picture.h"

namespace folvanex {
namespace {

/// For pf1bit, pf4bit and pf8bit.
void ImportIndexedRows(TGIFSubImage& frame, const TBitmap& bitmap, const TGIFProgress& progress) {
    // The indexes are copied unchanged below, so the table has to take the colours in the bitmap's
    // own order.
    frame.LocalColors.ImportPalette(bitmap.Colors());
    for (int y = 0; y < frame.GetHeight(); ++y) {
        progress.ReportRow(y, frame.GetHeight());
        const TByteSpan source = bitmap.ScanLine(y);
        const TWritableSpan row = frame.PixelRow(y);
        for (size_t x = 0; x < row.size(); ++x)
            row[x] = GetPackedPixel(source, x, bitmap.GetPixelFormat());
    }
}

/// The colour table takes the colours in the order in which they appear.
void ImportRows24(TGIFSubImage& frame, const TBitmap& bitmap, const TGIFProgress& progress) {
    for (int y = 0; y < frame.GetHeight(); ++y) {
        progress.ReportRow(y, frame.GetHeight());
        const std::vector<TColor> colors = bitmap.GetRowColors(y);
        const TWritableSpan row = frame.PixelRow(y);
        // A pixel like its left neighbour reuses that index and saves a search of the table. In an
        // empty table, red, red, blue gives 0, 0, 1.
        for (size_t x = 0; x < row.size(); ++x)
            row[x] = x > 0 && colors[x] == colors[x - 1] ? row[x - 1] : frame.LocalColors.AddUnique(colors[x]);
    }
}

/// Gives the pixels under the set bits of `mask` a transparent colour of their own, if the table has room for one.
void ApplyMaskBitmap(TGIFSubImage& frame, const TBitmap& mask) {
    // The mask is read at the frame's own coordinates, so it must cover at least the frame's width
    // and height.
    TGIFColorMap& colors = frame.LocalColors;
    colors.Reorder();
    if (colors.Count() == 0 || colors.Count() == MaxGIFColors)
        return;
    std::optional<uint8_t> transparent;
    for (int y = 0; y < frame.GetHeight(); ++y) {
        const TByteSpan bits = mask.ScanLine(y);
        const TWritableSpan row = frame.PixelRow(y);
        for (size_t x = 0; x < row.size(); ++x) {
            if (!GetPackedPixel(bits, x, 1))
                continue;
            // The colour is added at the first set bit, so a mask without any leaves the table
            // alone. Add is used and not AddUnique, because sharing an entry with black pixels of
            // the picture would make those transparent too.
            if (!transparent)
                transparent = colors.Add(clBlack);
            row[x] = *transparent;
        }
    }
    if (transparent)
        frame.MakeTransparent(*transparent);
}

void DrawIntoBitmap(TBitmap& bitmap, TGraphic& graphic) {
    // Starting afresh drops whatever a failed first attempt in ToBitmap has left behind.
    bitmap = TBitmap();
    bitmap.SetSize(graphic.GetWidth(), graphic.GetHeight());
    TBitmapCanvas(bitmap).Draw(0, 0, graphic);
}

void AssignToBitmap(TBitmap& bitmap, TGraphic& graphic) {
    bitmap.Assign(&graphic);
}

/// A class that only converts to bitmaps cannot tell; its bitmap will.
bool IsKnownToBeEmpty(const TGraphic& graphic) {
    try {
        return graphic.GetEmpty();
    } catch (const EAbstractError&) {
        return false;
    }
}

/// Tries both ways in which a picture can become a bitmap.
TBitmap ToBitmap(TGraphic& graphic, bool prefersDrawing) {
    TBitmap bitmap;
    // Lack of memory is passed on at once, and its handler must stand before the general one to be
    // reached. After any other Exception the second way is tried, and a failure there goes to the
    // caller.
    try {
        (prefersDrawing ? DrawIntoBitmap : AssignToBitmap)(bitmap, graphic);
    } catch (const EOutOfMemory&) {
        throw;
    } catch (const Exception&) {
        (prefersDrawing ? AssignToBitmap : DrawIntoBitmap)(bitmap, graphic);
    }
    return bitmap;
}

} // namespace

void TGIFSubImage::Assign(TPersistent* source) {
    // Copying a frame onto itself would clear the source before it is read.
    if (source == this)
        return;
    // A TPicture passes its graphic back to this method, so one without a graphic arrives as null
    // and clears the frame.
    if (!source)
        Clear();
    else if (auto* frame = dynamic_cast<TGIFSubImage*>(source))
        CopyFrame(*frame);
    else if (auto* bitmap = dynamic_cast<TBitmap*>(source))
        ImportBitmap(*bitmap);
    else if (auto* graphic = dynamic_cast<TGraphic*>(source))
        ImportGraphic(*graphic);
    else if (auto* picture = dynamic_cast<TPicture*>(source))
        Assign(picture->Graphic.get());
    else
        TGIFItem::Assign(source);
}

void TGIFSubImage::CopyFrame(TGIFSubImage& source) {
    Clear();
    if (source.GetEmpty())
        return;
    Pixels = source.Pixels;
    Descriptor = source.Descriptor;
    LocalColors.Assign(&source.LocalColors);

    // Extensions are bound to their frame by reference and cannot simply be shared. Writing them
    // to memory and reading them back makes new ones that belong to this frame.
    TMemoryStream extensions;
    source.ExtensionList.SaveToStream(extensions);
    TByteReader in(extensions.Bytes());
    ExtensionList.Read(in, *this);
    HasTransparency = source.HasTransparency;
    if (source.FrameBitmap)
        FrameBitmap = std::make_unique<TBitmap>(*source.FrameBitmap);
}

void TGIFSubImage::ImportBitmap(TBitmap& source) {
    // The source may be a bitmap that this frame or its image caches, and drops on the way.
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->Assign(&source);
    Clear();
    if (bitmap->GetEmpty())
        return;
    // Clear has set the size to 0 x 0, so this counts as a resize and allocates the pixels that
    // the import fills.
    SetBounds(RectAt(Descriptor.Left, Descriptor.Top, bitmap->GetWidth(), bitmap->GetHeight()));
    // The mask has to be taken before the colours are reduced, because the reduction replaces the
    // bitmap it is made from.
    const TBitmap mask = bitmap->TransparentColor ? bitmap->GetMask() : TBitmap();
    if (bitmap->GetPixelFormat() > pf8bit)
        *bitmap = ReduceBitmapColors(*bitmap, Image.Reduction, Image.DitherKind, Image.ReductionDepth, {});

    const TGIFProgress progress(Image, *this, "Converting...");
    const auto convert = [&] {
        (bitmap->GetPixelFormat() > pf8bit ? ImportRows24 : ImportIndexedRows)(*this, *bitmap, progress);
        // Without a mask the bitmap already shows the finished frame and serves as its rendering.
        // It is moved away here, so nothing may use it afterwards. With a mask, pixels still
        // change and the bitmap would no longer match them.
        if (mask.GetEmpty())
            FrameBitmap = std::move(bitmap);
        else
            ApplyMaskBitmap(*this, mask);
    };
    progress.Run(convert, Image.PaletteModified);
}

void TGIFSubImage::ImportGraphic(TGraphic& source) {
    auto* masked = dynamic_cast<TMaskedGraphic*>(&source);
    TBitmap bitmap = IsKnownToBeEmpty(source) ? TBitmap() : ToBitmap(source, masked != nullptr);
    ImportBitmap(bitmap);
    // The separate mask can only be applied now, since it changes pixels and colours that
    // ImportBitmap has just made.
    if (masked && !GetEmpty())
        ApplyMaskBitmap(*this, masked->GetMask());
}

} // namespace folvanex
