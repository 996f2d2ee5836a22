/*
 * Holds a picture as rows of packed pixels in a buffer that copies share until one of them is
 * written to. Resizing, converting and loading each build a complete new bitmap first and then
 * hand it to TakePicture, so a failure on the way leaves the old picture untouched. Access by
 * colour goes through GetRowColors and SetRowColors, which rest on ScanLine and WritableScanLine
 * and hide the pixel format from their callers.
 */
#include "platform/Bitmap.h"

#include "platform/Canvas.h"
#include "platform/DIB.h"

#include <algorithm>
#include <limits>

namespace folvanex {
namespace {

TColor ReadDirectColor(TByteSpan pixel, TPixelFormat format) {
    if (format != pf16bit)
        return MakeColor(pixel[2], pixel[1], pixel[0]);
    const int word = pixel[0] | pixel[1] << 8;
    // Repeats the top three of the five bits below them, so that the full range is reached: 31
    // becomes 255, 16 becomes 132 and 0 stays 0. WriteDirectColor shifts those extra bits out
    // again, so a round trip changes nothing.
    const auto widen = [](int field) { return static_cast<uint8_t>((field & 31) << 3 | (field & 31) >> 2); };
    return MakeColor(widen(word >> 10), widen(word >> 5), widen(word));
}

void WriteDirectColor(TWritableSpan pixel, TPixelFormat format, TColor color) {
    if (format == pf16bit) {
        const int word = RedOf(color) >> 3 << 10 | GreenOf(color) >> 3 << 5 | BlueOf(color) >> 3;
        pixel[0] = static_cast<uint8_t>(word);
        pixel[1] = static_cast<uint8_t>(word >> 8);
    } else {
        StoreBGR(pixel, color);
    }
}

/// Copies the start of row `y`. Between palette formats the indexes are kept, not the colours.
void CopyRow(const TBitmap& source, TBitmap& dest, int y) {
    const TPixelFormat from = source.GetPixelFormat();
    const TPixelFormat to = dest.GetPixelFormat();
    const auto width = static_cast<size_t>(std::min(source.GetWidth(), dest.GetWidth()));
    // Indexes can be kept only if they fit: index 200 of a pf8bit row has no place in pf4bit, so
    // narrowing goes by colour. Keeping them also relies on the caller having given `dest` the
    // palette of `source`.
    if (from > to || to > pf8bit) {
        dest.SetRowColors(y, 0, std::span<const TColor>(source.GetRowColors(y)).first(width));
        return;
    }
    const TByteSpan sourceRow = source.ScanLine(y);
    const TWritableSpan destRow = dest.WritableScanLine(y);
    for (size_t x = 0; x < width; ++x)
        SetPackedPixel(destRow, x, to, GetPackedPixel(sourceRow, x, from));
}

} // namespace

TBitmap::TBitmap(TPixelFormat format, uint64_t width, uint64_t height, const TPalette& palette) : Format(format) {
    // Has to come first: the casts below rely on both sides fitting an int.
    CheckSize(format, width, height);
    Width = static_cast<int>(width);
    Height = static_cast<int>(height);
    Palette = palette.empty() ? GrayRamp(PaletteSizeOf(format)) : palette;
    Palette.resize(PaletteSizeOf(format), clBlack);
    Pixels = std::make_shared<TBytes>(GetStride() * Height);
}

bool TBitmap::FitsLimit(TPixelFormat format, uint64_t width, uint64_t height) {
    constexpr uint64_t MaxSide = std::numeric_limits<int32_t>::max();
    // Dividing the limit avoids a product that could overflow. With a limit of 1 GiB, a pf24bit
    // row of 20000 pixels takes 60000 bytes, so 17895 rows fit and 17896 do not. A height of 0
    // counts as 1 to keep the divisor valid.
    return width <= MaxSide && height <= MaxSide &&
           PaddedRowSize(width, BitsPerPixelOf(format)) <= MaxBitmapBytes / std::max<uint64_t>(height, 1);
}

void TBitmap::CheckSize(TPixelFormat format, uint64_t width, uint64_t height) {
    if (!FitsLimit(format, width, height))
        throw EOutOfMemory();
}

void TBitmap::TakePicture(const TBitmap& source) {
    Palette = source.Palette;
    Format = source.Format;
    Width = source.Width;
    Height = source.Height;
    Pixels = source.Pixels;
    Changed(*this);
}

void TBitmap::Assign(TPersistent* source) {
    const TBitmap empty;
    const TBitmap* bitmap = source ? dynamic_cast<const TBitmap*>(source) : &empty;
    if (!bitmap)
        return TGraphic::Assign(source);
    // Set before TakePicture, which ends by calling Changed, so that the new transparency is
    // already in place by then.
    TransparentColor = bitmap->TransparentColor;
    TakePicture(*bitmap);
}

void TBitmap::SetSize(int width, int height) {
    if (width < 0 || height < 0)
        throw EInvalidGraphicOperation("Invalid bitmap size");
    if (width == Width && height == Height)
        return;
    TBitmap resized(Format, width, height, Palette);
    // New pixels start as 0, which is black or the first palette entry, so the whole area is
    // whitened before the old rows are copied over it.
    TBitmapCanvas(resized).FillRect(resized.GetBounds(), clWhite);
    for (int y = 0; y < std::min(Height, height); ++y)
        CopyRow(*this, resized, y);
    TakePicture(resized);
}

void TBitmap::SetPixelFormat(TPixelFormat format) {
    if (format == Format)
        return;
    // Widening from pf1bit to pf4bit keeps the two colours, adds 14 black entries and copies the
    // indexes. Narrowing starts from the grey ramp, where SetRowColors picks the nearest entry.
    TBitmap converted(format, Width, Height, Format < format ? Palette : TPalette());
    for (int y = 0; y < Height; ++y)
        CopyRow(*this, converted, y);
    TakePicture(converted);
}

void TBitmap::SetPalette(const TPalette& palette) {
    const size_t given = std::min(palette.size(), Palette.size());
    // Filled in place, so the palette keeps the length that its format needs. Bitmaps that share
    // the pixels have palettes of their own and keep their colours.
    for (size_t i = 0; i < Palette.size(); ++i)
        Palette[i] = i < given ? palette[i] : clBlack;
    PaletteModified = true;
    Changed(*this);
}

size_t TBitmap::RowOffset(int y) const {
    if (y < 0 || y >= Height || !Pixels)
        throw EInvalidGraphicOperation("Scan line index out of range");
    return GetStride() * y;
}

TByteSpan TBitmap::ScanLine(int y) const {
    const size_t offset = RowOffset(y);
    // Leaves the padding out: a pf24bit row of 5 pixels is 15 bytes long, while the next one
    // starts after 16.
    return {Pixels->data() + offset, static_cast<size_t>(PackedRowSize(Width, Format))};
}

TWritableSpan TBitmap::WritableScanLine(int y) {
    const size_t offset = RowOffset(y);
    // Copies the buffer if another bitmap shares it, so that writing does not show there. Spans
    // that ScanLine returned earlier still point into the old buffer.
    if (Pixels.use_count() > 1)
        Pixels = std::make_shared<TBytes>(*Pixels);
    return {Pixels->data() + offset, static_cast<size_t>(PackedRowSize(Width, Format))};
}

std::vector<TColor> TBitmap::GetRowColors(int y) const {
    const TByteSpan row = ScanLine(y);
    std::vector<TColor> colors(CheckedSize(uint64_t{sizeof(TColor)} * Width) / sizeof(TColor));
    for (size_t x = 0; x < colors.size(); ++x) {
        // The index needs no check, because the palette has an entry for each value that a pixel
        // of this format can hold.
        colors[x] = Format <= pf8bit ? Palette[GetPackedPixel(row, x, Format)]
                                     : ReadDirectColor(row.subspan(x * (Format / 8)), Format);
    }
    return colors;
}

void TBitmap::SetRowColors(int y, int left, std::span<const TColor> colors) {
    // The tests on `left` come first, so that Width - left cannot be negative when it is cast.
    if (left < 0 || left > Width || colors.size() > static_cast<size_t>(Width - left))
        throw EInvalidGraphicOperation("Pixel index out of range");
    const TWritableSpan row = WritableScanLine(y);
    uint8_t index = 0;
    for (size_t i = 0; i < colors.size(); ++i) {
        if (Format > pf8bit) {
            WriteDirectColor(row.subspan((left + i) * (Format / 8)), Format, colors[i]);
            continue;
        }
        // The palette search runs once for each run of equal colours. The test for the first pixel
        // also keeps colors[i - 1] within the span.
        if (i == 0 || colors[i] != colors[i - 1])
            index = NearestColorIndex(Palette, colors[i]);
        SetPackedPixel(row, left + i, Format, index);
    }
}

void TBitmap::Draw(TCanvas& canvas, const TRect& rect) {
    if (TransparentColor)
        canvas.StretchMasked(rect, *this, GetMask());
    else
        canvas.StretchBitmap(rect, *this);
}

TBitmap TBitmap::GetMask() const {
    TBitmap mask(pf1bit, Width, Height);
    for (int y = 0; y < Height; ++y) {
        const std::vector<TColor> colors = GetRowColors(y);
        const TWritableSpan row = mask.WritableScanLine(y);
        // Compares colours, not indexes, so palette entries of equal colour are masked together.
        // Without a transparent colour no pixel matches, and the mask stays 0.
        for (size_t x = 0; x < colors.size(); ++x)
            SetPackedPixel(row, x, 1, colors[x] == TransparentColor);
    }
    return mask;
}

void TBitmap::LoadFromStream(TStream& stream) {
    TakePicture(DecodeBMP(TStreamContents(stream).Bytes()).Bitmap);
}

void TBitmap::SaveToStream(TStream& stream) {
    stream.Write(EncodeBMP(*this, {}));
}

void TBitmap::LoadFromClipboardFormat(const TClipboardItem& item) {
    if (item.Format != BitmapClipboardFormat || item.Data.empty())
        throw EInvalidGraphic("Unsupported clipboard format");
    TakePicture(DecodePackedDIB(item.Data).Bitmap);
}

void TBitmap::SaveToClipboardFormat(TClipboardItem& item) {
    item = {BitmapClipboardFormat, EncodePackedDIB(*this)};
}

} // namespace folvanex
