/*
 * Saves a TPSDImage as a PSD file with unpacked pixel data. SaveToStream first derives the header
 * from the bitmap, and the mode chosen there decides what the colour mode section holds and which
 * pixel writer runs. The sections follow in the order the format fixes: header, colour mode data,
 * image resources, layers and masks, pixels. Everything is gathered big-endian in memory and
 * reaches the stream in one write at the end, so an exception before that leaves the stream
 * untouched.
 */
#include "imaging/PSDImage_7.h"

#include "imaging/common/Rows.h"
#include "imaging/psd/PSDFormat.h"
#include "platform/ByteWriter.h"

namespace folvanex {
namespace {

/// With its length in front and its padding behind.
constexpr std::string_view ResolutionBlockName{"\x0AResolution\0", 12};
constexpr uint16_t UnitDotsPerInch = 1;
constexpr uint16_t UnitCentimeters = 2;

// A 1-bit bitmap is excluded, so ModeFor makes it Bitmap or Indexed, never Gray.
bool HasGrayPalette(const TBitmap& bitmap) {
    return bitmap.GetPixelFormat() != pf1bit && IsGrayPalette(bitmap);
}

TPSDMode ModeFor(const TBitmap& bitmap) {
    if (bitmap.GetPixelFormat() == pf24bit)
        return TPSDMode::RGB;
    if (bitmap.Colors().empty())
        throw EFileNotSaved();
    if (IsBilevelBitmap(bitmap))
        return TPSDMode::Bitmap;
    return HasGrayPalette(bitmap) ? TPSDMode::Gray : TPSDMode::Indexed;
}

TPSDHeader HeaderFor(const TBitmap& bitmap) {
    TPSDHeader header;
    header.Mode = ModeFor(bitmap);
    header.Channels = header.Mode == TPSDMode::RGB ? ColorPlaneCount : 1;
    header.Depth = header.Mode == TPSDMode::Bitmap ? 1 : 8;
    header.Rows = bitmap.GetHeight();
    header.Columns = bitmap.GetWidth();
    // Thrown from here, the exception also leaves the image's old Header in place.
    if (!IsValidPSDSize(header.Columns, header.Rows))
        throw EFileNotSaved();
    if (header.Mode == TPSDMode::Indexed) {
        header.Palette = bitmap.Colors();
        // The table has a fixed size in the file, so a palette of 16 colours is filled up with
        // PSDPaletteSize - 16 blacks.
        header.Palette.resize(PSDPaletteSize, clBlack);
    }
    return header;
}

void WriteHeader(TByteWriter& out, const TPSDHeader& header) {
    out.WriteText(PSDPreamble);
    out.WriteWord(header.Channels);
    out.WriteLongWord(header.Rows);
    out.WriteLongWord(header.Columns);
    out.WriteWord(header.Depth);
    out.WriteWord(static_cast<uint16_t>(header.Mode));
}

void WriteSection(TByteWriter& out, TByteSpan data) {
    out.WriteLongWord(data.size());
    out.WriteBytes(data);
}

// Gives all the reds, then all the greens, then all the blues. An empty palette gives no bytes,
// and so a section of length 0.
TBytes ColorModeData(const TPalette& palette) {
    TBytes planes;
    for (const auto component : {RedOf, GreenOf, BlueOf})
        std::ranges::transform(palette, std::back_inserter(planes), component);
    return planes;
}

void WriteResolutionBlock(TByteWriter& out, int32_t horizontal, int32_t vertical) {
    out.WriteText(ResolutionBlockStart);
    out.WriteText(ResolutionBlockName);
    out.WriteLongWord(ResolutionDataSize);
    for (const uint32_t dpi : {horizontal, vertical}) {
        // Resolutions are 16.16 fixed point: 300 becomes 0x012C0000.
        out.WriteLongWord(dpi << 16);
        out.WriteWord(UnitDotsPerInch);
        out.WriteWord(UnitCentimeters);
    }
}

TBytes ImageResources(const TPSDImage& image) {
    // Above 0xFFFF, the shift in WriteResolutionBlock would lose high bits. If either value is out
    // of range, the whole block is left out.
    const auto isValid = [](int32_t dpi) { return dpi >= 1 && dpi <= 0xFFFF; };
    TByteWriter out(TByteOrder::BigEndian);
    if (image.FileInfo.HasData)
        out.WriteBytes(image.FileInfo.WriteResourceBlocks());
    if (isValid(image.HRes) && isValid(image.VRes))
        WriteResolutionBlock(out, image.HRes, image.VRes);
    return out.TakeBytes();
}

/// In the file a set bit is black.
void WriteBitmapMode(TByteWriter& out, const TBitmap& bitmap) {
    TBytes line(bitmap.ScanLine(0).size());
    for (int y = 0; y < bitmap.GetHeight(); ++y) {
        // If index 0 is black, a set bit of the bitmap is white, the opposite of the file.
        CopyBilevelRow(bitmap.ScanLine(y), line, bitmap.GetWidth(), bitmap.Colors()[0] == clBlack);
        out.WriteBytes(line);
    }
}

void WriteGray(TByteWriter& out, const TBitmap& bitmap) {
    for (int y = 0; y < bitmap.GetHeight(); ++y) {
        for (const TColor color : bitmap.GetRowColors(y))
            out.WriteByte(RedOf(color));
    }
}

void WriteIndexed(TByteWriter& out, const TBitmap& bitmap) {
    for (int y = 0; y < bitmap.GetHeight(); ++y) {
        const TByteSpan row = bitmap.ScanLine(y);
        for (int x = 0; x < bitmap.GetWidth(); ++x)
            out.WriteByte(GetPackedPixel(row, x, bitmap.GetPixelFormat()));
    }
}

void WriteRGB(TByteWriter& out, const TBitmap& bitmap) {
    TBytes line(bitmap.GetWidth());
    // The planes are stored whole, one after the other, not interleaved by pixel.
    for (int plane = 0; plane < ColorPlaneCount; ++plane) {
        for (int y = 0; y < bitmap.GetHeight(); ++y) {
            GetColorPlane(bitmap.ScanLine(y), plane, line);
            out.WriteBytes(line);
        }
    }
}

} // namespace

void TPSDImage::SaveToStream(TStream& stream) {
    Header = HeaderFor(Bitmap);
    TByteWriter out(TByteOrder::BigEndian);
    WriteHeader(out, Header);
    WriteSection(out, ColorModeData(Header.Palette));
    WriteSection(out, ImageResources(*this));
    WriteSection(out, {}); // layers and masks
    // HeaderFor leaves Compression at its default. The writers below emit plain bytes, so that
    // default has to stand for raw data.
    out.WriteWord(static_cast<uint16_t>(Header.Compression));
    switch (Header.Mode) {
    case TPSDMode::Bitmap: WriteBitmapMode(out, Bitmap); break;
    case TPSDMode::Gray: WriteGray(out, Bitmap); break;
    case TPSDMode::Indexed: WriteIndexed(out, Bitmap); break;
    default: WriteRGB(out, Bitmap);
    }
    stream.Write(out.Bytes());
}

} // namespace folvanex
