/*
 * Reads and writes black-and-white WBMP pictures, and refuses drawing and the clipboard. Loading
 * runs the stream's bytes through Decode, which hands over a finished pf1bit bitmap or raises.
 * Incoming bitmaps, and the picture itself before a save, pass through ToBlackAndWhite, so that
 * the rows can be written as they lie in memory.
 */
#include "imaging/WBMPImage_7.h"

#include "imaging/common/Rows.h"
#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"

namespace folvanex {
namespace {

/// The top bit of a header byte announces another: the next seven bits of a number, or an extension header.
constexpr uint8_t MoreFollows = 0x80;
constexpr int MaxMultiByteSize = 5;

[[noreturn]] void Refuse() {
    throw EInvalidGraphic("Error reading WBMP file.");
}

[[noreturn]] void RefuseClipboard() {
    throw EInvalidGraphic("Clipboard functions not supported.");
}

// Gathers seven bits per byte, highest group first, until a byte has a clear top bit: 0x81 0x48
// gives 1 << 7 | 72 = 200.
uint32_t ReadMultiByte(TByteReader& in) {
    uint32_t value = 0;
    for (int i = 0; i < MaxMultiByteSize; ++i) {
        const uint8_t byte = in.ReadByte();
        value = value << 7 | (byte & ~MoreFollows);
        if (byte < MoreFollows)
            return value;
    }
    Refuse();
}

void EncodeMultiByte(TByteWriter& out, uint32_t value) {
    for (int shift = 7 * (MaxMultiByteSize - 1); shift > 0; shift -= 7) {
        // Tests all the bits from this group up, so leading zero groups are dropped but inner ones
        // stay: 16384 becomes 0x81 0x80 0x00.
        if (value >> shift != 0)
            out.WriteByte(value >> shift | MoreFollows);
    }
    out.WriteByte(value & ~MoreFollows);
}

TBMPImage Decode(TByteSpan file) try {
    TByteReader in(file);
    if (in.ReadByte() != 0 || in.ReadByte() >= MoreFollows)
        Refuse();
    const uint32_t width = ReadMultiByte(in);
    const uint32_t height = ReadMultiByte(in);
    const uint64_t rowSize = PackedRowSize(width, 1);
    // Checked before the bitmap is allocated, so a short file cannot claim a huge picture. At 10
    // by 3 pixels, 6 bytes must remain; surplus bytes are ignored.
    if (width == 0 || height == 0 || rowSize * height > in.Remaining())
        Refuse();

    TBMPImage bitmap(pf1bit, width, height);
    for (int y = 0; y < bitmap.GetHeight(); ++y)
        CopyBilevelRow(in.ReadBytes(rowSize), bitmap.WritableScanLine(y), width, false);
    return bitmap;
} catch (const Exception&) {
    Refuse();
}

TBMPImage ToBlackAndWhite(const TBitmap& source, bool (*isWhite)(TColor)) {
    TBMPImage result(pf1bit, source.GetWidth(), source.GetHeight());
    for (int y = 0; y < source.GetHeight(); ++y) {
        const std::vector<TColor> colors = source.GetRowColors(y);
        const TWritableSpan row = result.WritableScanLine(y);
        for (size_t x = 0; x < colors.size(); ++x)
            SetPackedPixel(row, x, 1, isWhite(colors[x]));
    }
    return result;
}

} // namespace

void TWBMPImage::TakeBitmap(const TBMPImage& bitmap) {
    // The mean decides here: a grey of 128 sums to 384 and turns white, 127 gives 381 and turns
    // black.
    Bitmap = ToBlackAndWhite(bitmap, [](TColor color) { return RedOf(color) + GreenOf(color) + BlueOf(color) > 383; });
}

// Colours can still get in by resizing an empty picture or by writing to its bitmap.
void TWBMPImage::ForceMonochrome() {
    // Here the darkest channel decides, so yellow turns black, though TakeBitmap makes it white.
    // Pure black and white stay what they are.
    const auto isWhite = [](TColor color) { return std::min({RedOf(color), GreenOf(color), BlueOf(color)}) > 126; };
    Bitmap = ToBlackAndWhite(Bitmap, isWhite);
}

void TWBMPImage::LoadFromStream(TStream& stream) {
    stream.SetPosition(0);
    // Decode finishes before the assignment, so a refused file leaves the old picture in place.
    Bitmap = Decode(TStreamContents(stream).Bytes());
}

void TWBMPImage::SaveToStream(TStream& stream) {
    // Readers refuse a size of 0.
    if (Bitmap.GetEmpty())
        throw EInvalidGraphic("WBMP file not saved.");
    // Changes the picture itself, and has to come before the rows are written raw below.
    ForceMonochrome();
    TByteWriter out;
    out.WriteZeros(2); // type, fixed header
    EncodeMultiByte(out, GetWidth());
    EncodeMultiByte(out, GetHeight());
    for (int y = 0; y < GetHeight(); ++y)
        out.WriteBytes(Bitmap.ScanLine(y));
    stream.Write(out.Bytes());
    stream.SetPosition(0);
}

void TWBMPImage::Draw(TCanvas&, const TRect&) {
    throw EInvalidGraphic("Function not supported.");
}

void TWBMPImage::LoadFromClipboardFormat(const TClipboardItem&) {
    RefuseClipboard();
}

void TWBMPImage::SaveToClipboardFormat(TClipboardItem&) {
    RefuseClipboard();
}

} // namespace folvanex
