/*
 * Builds a complete PNG from a bitmap and its alpha, background and resolution. The header is
 * chosen first, from the palette and the kind of alpha, and the bitmap is converted to match; the
 * later steps rely on the two agreeing. The chunks that describe the picture go ahead of the image
 * data, and optional ones are dropped when their builders return no bytes. The rows are filtered,
 * compressed as a single stream and then cut into IDAT chunks.
 */
#include "imaging/png/PNGEncoder.h"

#include "imaging/common/RGBTriples.h"
#include "imaging/png/RowFilter.h"
#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"
#include "platform/Zlib.h"

namespace folvanex {
namespace {

constexpr size_t MaxImageChunkSize = 512000;

/// Whether the pixels' values can serve as grey samples.
bool HasGrayPalette(const TBitmap& bitmap) {
    // The palette must be the exact ramp, in order. With the same greys in another order, a
    // pixel's value would stand for a different shade.
    return !bitmap.Colors().empty() && bitmap.Colors() == GrayRamp(PaletteSizeOf(bitmap.GetPixelFormat()));
}

TPNGColorType ColorTypeFor(const TBitmap& bitmap, TAlphaKind alphaKind) {
    const bool isGray = HasGrayPalette(bitmap);
    // PNG has no palette with an alpha channel and no grey with alpha below 8 bits, so a 4-bit
    // grey bitmap with a mask becomes RGBAlpha.
    if (alphaKind == TAlphaKind::Mask)
        return isGray && bitmap.GetPixelFormat() == pf8bit ? TPNGColorType::GrayAlpha : TPNGColorType::RGBAlpha;
    if (bitmap.Colors().empty())
        return TPNGColorType::RGB;
    // Only palette entries can have an alpha value each.
    return isGray && alphaKind != TAlphaKind::PaletteTable ? TPNGColorType::Gray : TPNGColorType::Palette;
}

/// Palette indexes and grey samples keep the size of the bitmap's pixels; colour samples have 8 bits.
uint8_t BitDepthFor(const TBitmap& bitmap, TPNGColorType colorType) {
    if (ColorSamplesOf(colorType) == 3)
        return 8;
    switch (bitmap.GetPixelFormat()) {
    case pf1bit: return 1;
    case pf4bit: return 4;
    default: return 8;
    }
}

TPNGHeader HeaderFor(const TBitmap& bitmap, TAlphaKind alphaKind) {
    TPNGHeader header;
    header.ColorType = ColorTypeFor(bitmap, alphaKind);
    header.BitDepth = BitDepthFor(bitmap, header.ColorType);
    header.PixelKind = PixelKindOf(header.ColorType, header.BitDepth);
    return header;
}

TBytes HeaderChunk(const TBitmap& bitmap, const TPNGHeader& header) {
    TByteWriter out(TByteOrder::BigEndian);
    out.WriteLongWord(bitmap.GetWidth());
    out.WriteLongWord(bitmap.GetHeight());
    out.WriteByte(header.BitDepth);
    out.WriteByte(static_cast<uint8_t>(header.ColorType));
    out.WriteByte(header.CompressionMethod);
    out.WriteByte(header.FilterMethod);
    out.WriteByte(header.InterlaceMethod);
    return out.TakeBytes();
}

TBytes Samples(std::initializer_list<uint16_t> samples) {
    TByteWriter out(TByteOrder::BigEndian);
    for (const uint16_t sample : samples)
        out.WriteWord(sample);
    return out.TakeBytes();
}

TBytes BackgroundChunk(const TPalette& palette, const TPNGInfo& info) {
    const TColor color = info.Background;
    if (!info.HasBackground)
        return {};
    // Each sample takes two bytes whatever the bit depth, so a red of 255 is written as 0x00FF.
    if (palette.empty())
        return Samples({RedOf(color), GreenOf(color), BlueOf(color)});
    // In a grey ramp an entry's index is also its grey level, so it can be written as the sample.
    // A grey picture takes the nearest level, but a palette picture gets no background unless the
    // colour matches exactly.
    const uint8_t index = NearestColorIndex(palette, color);
    if (info.Header.ColorType != TPNGColorType::Palette)
        return Samples({index});
    return palette[index] == color ? TBytes{index} : TBytes();
}

/// PNG allows no more alpha values than there are palette entries.
TBytes PaletteAlphas(const TAlpha& alpha, size_t paletteSize) {
    TBytes alphas;
    if (alpha.Kind == TAlphaKind::PaletteTable) {
        alphas = ToBytes(alpha.GivenPaletteAlphas());
    } else if (alpha.Kind == TAlphaKind::Index) {
        // Index 3 gives three opaque values and a 0. Entries behind the last value count as opaque
        // in PNG, so the list can stop there.
        alphas.assign(alpha.TransparentIndex, TAlpha::Opaque);
        alphas.push_back(0);
    }
    // Only ever shortens. An index beyond the palette loses its 0 here and leaves opaque values
    // alone.
    alphas.resize(std::min(alphas.size(), paletteSize));
    return alphas;
}

TBytes TransparencyChunk(const TPalette& palette, const TPNGInfo& info) {
    const TAlpha& alpha = info.Alpha;
    const TPNGColorType colorType = info.Header.ColorType;
    if (colorType == TPNGColorType::Palette)
        return PaletteAlphas(alpha, palette.size());
    // A grey bitmap's palette is the ramp, so the transparent index is the grey sample itself.
    if (colorType == TPNGColorType::Gray && alpha.Kind == TAlphaKind::Index)
        return Samples({alpha.TransparentIndex});
    if (colorType == TPNGColorType::Gray && alpha.Kind == TAlphaKind::GrayKey)
        return Samples({alpha.KeyGrey});
    if (colorType == TPNGColorType::RGB && alpha.Kind == TAlphaKind::ColorKey)
        return Samples({alpha.KeyRed, alpha.KeyGreen, alpha.KeyBlue});
    // A key that does not suit the colour type is dropped. A mask needs no chunk either, since its
    // values travel with the pixels.
    return {};
}

TBytes ResolutionChunk(const TPNGInfo& info) {
    if (info.XPelsPerUnit == 0 || info.YPelsPerUnit == 0)
        return {};
    TByteWriter out(TByteOrder::BigEndian);
    out.WriteLongWord(info.XPelsPerUnit);
    out.WriteLongWord(info.YPelsPerUnit);
    out.WriteByte(PNGUnitMeter);
    return out.TakeBytes();
}

/// Turns BGR into RGB, and puts each pixel's alpha value behind it if there are any.
void BuildRawRow(TByteSpan colors, size_t colorSamples, TByteSpan alphas, TWritableSpan raw) {
    auto out = raw.begin();
    for (size_t x = 0; x < colors.size() / colorSamples; ++x) {
        // The copy returns the place behind the colours, where the alpha value belongs: 10 20 30
        // with alpha 40 becomes 30 20 10 40. A single grey sample is unchanged by the reversal.
        out = std::ranges::reverse_copy(colors.subspan(x * colorSamples, colorSamples), out).out;
        if (!alphas.empty())
            *out++ = alphas[x];
    }
}

/// The picture may have been resized since its mask was made. New pixels are opaque.
TBitmap MaskFor(const TBitmap& bitmap, const TAlpha& alpha) {
    TBitmap mask = alpha.Mask;
    // Rows of mask and bitmap are walked together with one mask byte for each pixel, so format and
    // size must both fit.
    mask.SetPixelFormat(pf8bit);
    mask.SetSize(bitmap.GetWidth(), bitmap.GetHeight());
    return mask;
}

/// The filtered and compressed rows. Only pixels of several bytes gain from a filter.
TBytes EncodeRows(const TBitmap& bitmap, const TPNGInfo& info) {
    const TPNGColorType colorType = info.Header.ColorType;
    const TPNGRowSize size = GetRowSize(info.Header, bitmap.GetWidth());
    // Bit depth is at most 8 here, so palette and plain grey pictures go unfiltered, while RGB and
    // both alpha types use Paeth.
    const TFilterType filterType = size.BytesPerPixel > 1 ? TFilterType::Paeth : TFilterType::None;
    const TBitmap mask = HasAlphaChannel(colorType) ? MaskFor(bitmap, info.Alpha) : TBitmap();

    TRowFilter filter(size);
    TDeflater deflater;
    // The filter type in front of a row is the same for the whole picture, so it is set once; the
    // bytes behind it are overwritten row by row.
    TBytes stored(CheckedSize(1 + size.RowBytes), static_cast<uint8_t>(filterType));
    const TWritableSpan filtered = TWritableSpan(stored).subspan(1);
    for (int y = 0; y < bitmap.GetHeight(); ++y) {
        if (filterType == TFilterType::None) {
            std::ranges::copy(bitmap.ScanLine(y), filtered.begin());
        } else {
            const TByteSpan alphas = mask.GetEmpty() ? TByteSpan() : mask.ScanLine(y);
            // NextRow makes the previous raw row the one above, so it must be called once for each
            // row, before the differences are taken.
            BuildRawRow(bitmap.ScanLine(y), ColorSamplesOf(colorType), alphas, filter.NextRow());
            filter.ApplyPaeth(filtered);
        }
        deflater.Write(stored);
    }
    return deflater.Finish();
}

void WriteChunk(TByteWriter& out, std::string_view type, TByteSpan data) {
    // The length counts the data alone, whereas the checksum covers the type as well.
    out.WriteLongWord(data.size());
    out.WriteText(type);
    out.WriteBytes(data);
    out.WriteLongWord(ChunkCRC(type, data));
}

void WriteChunkIfAny(TByteWriter& out, std::string_view type, TByteSpan data) {
    if (!data.empty())
        WriteChunk(out, type, data);
}

} // namespace

TBytes EncodePNG(TBitmap bitmap, TPNGInfo& info) {
    // Readers refuse a header without rows or columns.
    if (bitmap.GetEmpty())
        throw EInvalidGraphic("PNG file not saved");
    // Must precede the conversion, because the choice depends on the palette and pixel format that
    // the bitmap has now.
    info.Header = HeaderFor(bitmap, info.Alpha.Kind);
    bitmap.SetPixelFormat(PixelFormatOf(info.Header));

    TByteWriter out(TByteOrder::BigEndian);
    out.WriteText(PNGSignature);
    WriteChunk(out, "IHDR", HeaderChunk(bitmap, info.Header));
    if (info.Header.ColorType == TPNGColorType::Palette)
        WriteChunk(out, "PLTE", ToRGBTriples(bitmap.Colors()));
    WriteChunkIfAny(out, "bKGD", BackgroundChunk(bitmap.Colors(), info));
    WriteChunkIfAny(out, "tRNS", TransparencyChunk(bitmap.Colors(), info));
    WriteChunkIfAny(out, "pHYs", ResolutionChunk(info));
    const TBytes rows = EncodeRows(bitmap, info);
    // The borders between these chunks mean nothing to a reader. 1,200,000 bytes become chunks of
    // 512,000, 512,000 and 176,000.
    for (TByteReader rest(rows); !rest.AtEnd();)
        WriteChunk(out, "IDAT", rest.ReadUpTo(MaxImageChunkSize));
    // This chunk is required although it is empty, so it must not go through WriteChunkIfAny.
    WriteChunk(out, "IEND", {});
    return out.TakeBytes();
}

} // namespace folvanex
