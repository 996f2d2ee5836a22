/*
 * Turns a bitmap into uncompressed device-independent bitmap bytes: a 40-byte header, the colour
 * table, then the pixel rows from the bottom up. EncodePackedDIB gives just that, and EncodeBMP
 * puts a 14-byte file header before it.
 */
#include "platform/DIB.h"

#include "platform/ByteWriter.h"

namespace folvanex {
namespace {

size_t PixelBytes(const TBitmap& bitmap) {
    return bitmap.GetStride() * bitmap.GetHeight();
}

// The height in the header is positive, which means that the bottom row comes first. Zeros fill
// each row up to the stride, so the rows add up to PixelBytes, the size that the headers state.
void WriteRows(TByteWriter& out, const TBitmap& bitmap) {
    for (int y = bitmap.GetHeight() - 1; y >= 0; --y) {
        const TByteSpan row = bitmap.ScanLine(y);
        out.WriteBytes(row);
        out.WriteZeros(bitmap.GetStride() - row.size());
    }
}

} // namespace

TBytes EncodeDIBInfo(const TBitmap& bitmap, TPelsPerMeter resolution) {
    TByteWriter out;
    out.WriteLongWord(40);
    out.WriteLongWord(bitmap.GetWidth());
    out.WriteLongWord(bitmap.GetHeight());
    out.WriteWord(1); // planes
    out.WriteWord(bitmap.GetPixelFormat());
    out.WriteLongWord(0); // uncompressed
    out.WriteLongWord(PixelBytes(bitmap));
    out.WriteLongWord(resolution.X);
    out.WriteLongWord(resolution.Y);
    out.WriteZeros(8); // all colours used, all important
    for (const TColor color : bitmap.Colors())
        out.WriteBytes({{BlueOf(color), GreenOf(color), RedOf(color), 0}});
    return out.TakeBytes();
}

TBytes EncodePackedDIB(const TBitmap& bitmap) {
    TByteWriter out;
    out.WriteBytes(EncodeDIBInfo(bitmap));
    WriteRows(out, bitmap);
    return out.TakeBytes();
}

TBytes EncodeBMP(const TBitmap& bitmap, TPelsPerMeter resolution) {
    const TBytes info = EncodeDIBInfo(bitmap, resolution);
    // With a table of 2 colours, 14 + 40 + 2 * 4 = 62.
    const size_t pixelOffset = 14 + info.size();
    TByteWriter out;
    out.WriteText("BM");
    out.WriteLongWord(pixelOffset + PixelBytes(bitmap));
    out.WriteZeros(4);
    out.WriteLongWord(pixelOffset);
    out.WriteBytes(info);
    WriteRows(out, bitmap);
    return out.TakeBytes();
}

} // namespace folvanex
