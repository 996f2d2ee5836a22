/*
 * Saves the bitmap as a PCX file. HeaderFor derives the layout from the pixel format, and the
 * writers follow that header, so both must agree on planes and line size. Each writer gives
 * WritePlanes a function that fills one line of one plane, and WritePlanes encodes it. The output
 * is gathered in memory and reaches the stream in one piece at the end.
 */
#include "imaging/PCXImage_7.h"

#include "imaging/common/RGBTriples.h"
#include "imaging/common/Rows.h"
#include "imaging/pcx/Runs.h"

namespace folvanex {
namespace {

constexpr uint8_t TrailingMapMark = 12;

// Refuses what does not fit in 16 bits, including the -1 that an empty bitmap gives for XMax or
// YMax.
uint16_t CheckedWord(int64_t value) {
    if (!std::in_range<uint16_t>(value))
        throw EInvalidGraphic("PCX file not saved");
    return static_cast<uint16_t>(value);
}

TPCXHeader HeaderFor(const TBMPImage& bitmap) {
    const TPixelFormat format = bitmap.GetPixelFormat();
    TPCXHeader header;
    header.BitsPerPixel = format < pf8bit ? 1 : 8;
    // Counts on the value of a format being its bits per pixel: pf4bit gives 4 / 1 = 4 planes,
    // pf24bit gives 24 / 8 = 3.
    header.NPlanes = format / header.BitsPerPixel;
    header.XMax = CheckedWord(bitmap.GetWidth() - 1);
    header.YMax = CheckedWord(bitmap.GetHeight() - 1);
    header.HDpi = static_cast<uint16_t>(PelsPerMeterToDpi(bitmap.GetXPelsPerMeter()));
    header.VDpi = static_cast<uint16_t>(PelsPerMeterToDpi(bitmap.GetYPelsPerMeter()));
    const uint64_t lineSize = PackedRowSize(header.Width(), header.BitsPerPixel);
    // Lines are padded to an even size, so 5 bytes become 6. The check comes after the padding: a
    // line of 65535 bytes becomes 65536 and is refused.
    header.BytesPerLine = CheckedWord(lineSize + lineSize % 2);
    // Write1Bit stores its pixels to match this order of black and white, whatever the bitmap's
    // own two colours are.
    header.Colours = format == pf1bit ? TPalette{clBlack, clWhite} : bitmap.Colors();
    return header;
}

void WriteHeader(TByteWriter& out, const TPCXHeader& header) {
    for (const uint8_t field : {header.Manufacturer, header.Version, header.Encoding, header.BitsPerPixel})
        out.WriteByte(field);
    for (const uint16_t field : {header.XMin, header.YMin, header.XMax, header.YMax, header.HDpi, header.VDpi})
        out.WriteWord(field);
    // The header's map is filled for the 1-bit layouts and is otherwise zeros. The resize also
    // fills up a map of fewer colours.
    TBytes colorMap = header.BitsPerPixel == 1 ? ToRGBTriples(header.Colours) : TBytes();
    colorMap.resize(TPCXHeader::ColorMapSize);
    out.WriteBytes(colorMap);
    out.WriteZeros(1); // reserved
    out.WriteByte(header.NPlanes);
    out.WriteWord(header.BytesPerLine);
    out.WriteWord(header.PaletteInfo);
    // GetSize counts all that the writer holds, so the header has to be the first thing written to
    // it.
    out.WriteZeros(TPCXHeader::Size - out.GetSize());
}

/// Calls `fill(row, plane, line)` for each plane of each row. What it leaves alone of the line is `padding`.
template <class Fill>
void WritePlanes(TByteWriter& out, const TPCXHeader& header, const TBitmap& bitmap, uint8_t padding, Fill fill) {
    // The line is reused for all planes and rows and never cleared, so a fill function has to set
    // the same pixels each time.
    TBytes line(header.BytesPerLine, padding);
    for (int y = 0; y < bitmap.GetHeight(); ++y) {
        for (int plane = 0; plane < header.NPlanes; ++plane) {
            fill(bitmap.ScanLine(y), plane, line);
            WritePCXRuns(out, line);
        }
    }
}

/// The lighter of the two colours becomes white.
void Write1Bit(TByteWriter& out, const TPCXHeader& header, const TBitmap& bitmap) {
    const auto lightness = [](TColor color) { return RedOf(color) + GreenOf(color) + BlueOf(color); };
    // With white first and black second, 765 > 0 inverts the bits. Equal sums leave them as they
    // are.
    const bool invert = lightness(bitmap.Colors()[0]) > lightness(bitmap.Colors()[1]);
    WritePlanes(out, header, bitmap, 0,
                [&](TByteSpan row, int, TWritableSpan line) { CopyBilevelRow(row, line, header.Width(), invert); });
}

void Write4Plane(TByteWriter& out, const TPCXHeader& header, const TBitmap& bitmap) {
    WritePlanes(out, header, bitmap, 0, [&](TByteSpan row, int plane, TWritableSpan line) {
        // Index 5, binary 0101, sets the pixel's bit in planes 0 and 2.
        for (size_t x = 0; x < header.Width(); ++x)
            SetPackedPixel(line, x, 1, GetPackedPixel(row, x, BitsPerPixelOf(pf4bit)) >> plane & 1);
    });
}

void Write8Bit(TByteWriter& out, const TPCXHeader& header, const TBitmap& bitmap) {
    // Padding is a palette index here, and 0 could be a bright colour, so the index nearest to
    // black is used.
    WritePlanes(out, header, bitmap, NearestColorIndex(header.Colours, clBlack),
                [](TByteSpan row, int, TWritableSpan line) { std::ranges::copy(row, line.begin()); });
    // The reader takes the map from the very end of the file, so nothing may be written behind it.
    out.WriteByte(TrailingMapMark);
    out.WriteBytes(ToRGBTriples(header.Colours));
}

void Write24Bit(TByteWriter& out, const TPCXHeader& header, const TBitmap& bitmap) {
    WritePlanes(out, header, bitmap, 0, GetColorPlane);
}

} // namespace

// Saving changes the image itself: Header is replaced, and a bitmap without a palette is turned
// into 24 bits first, since HeaderFor and the switch both go by the format. If a size is refused,
// nothing has been written to the stream yet.
void TPCXImage::SaveToStream(TStream& stream) {
    if (Bitmap.Colors().empty())
        Bitmap.SetPixelFormat(pf24bit);
    Header = HeaderFor(Bitmap);
    TByteWriter out;
    WriteHeader(out, Header);
    switch (Bitmap.GetPixelFormat()) {
    case pf1bit: Write1Bit(out, Header, Bitmap); break;
    case pf4bit: Write4Plane(out, Header, Bitmap); break;
    case pf8bit: Write8Bit(out, Header, Bitmap); break;
    default: Write24Bit(out, Header, Bitmap);
    }
    stream.Write(out.Bytes());
}

} // namespace folvanex
