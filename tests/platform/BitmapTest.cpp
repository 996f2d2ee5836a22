/*
 * Checks bitmaps in memory, drawing on them, and the decoding of device-independent bitmaps.
 * Pictures are written as strings with one letter for a pixel, and SamePixels compares what they
 * show. PackedDIB makes the input for the decoder, from a header, an optional palette and pixel
 * data in hex.
 */
#include "platform/ByteWriter.h"
#include "platform/Canvas.h"
#include "platform/DIB.h"
#include "tests/support/Support.h"

namespace folvanex {
namespace {

/// A packed bitmap with a 40-byte header. One with a palette has the colours black, red, green and blue.
TBytes PackedDIB(int32_t width, int32_t height, int bitCount, int coding, std::string_view rest) {
    TByteWriter out;
    // The fourth field joins two words, the plane count 1 below and the bit count above: 24 bits
    // give 0x00180001.
    for (const int32_t field : {40, width, height, bitCount << 16 | 1, coding, 0, 0, 0, bitCount <= 8 ? 4 : 0, 0})
        out.WriteLongWord(field);
    out.WriteBytes(Hex(bitCount <= 8 ? "00000000 0000FF00 00FF0000 FF000000" : ""));
    out.WriteBytes(Hex(rest));
    return out.TakeBytes();
}

TEST(Bitmap, CopiesShareNothingThatIsWritten) {
    const TBitmap source = PictureOf({"RG"});
    TBitmap copy = source;
    // A copy shares its pixels until WritableScanLine is called, which must first give it its own.
    // Byte 0 is the blue of the first pixel, so red turns magenta.
    EXPECT_EQ(copy.ScanLine(0).data(), source.ScanLine(0).data());
    copy.WritableScanLine(0)[0] = 255;
    EXPECT_TRUE(SamePixels(source, PictureOf({"RG"})));
    EXPECT_TRUE(SamePixels(copy, PictureOf({"MG"})));
}

TEST(Bitmap, RefusesMoreThanAGibibyte) {
    // 32768 times 32768 is exactly 2^30 bytes and still allowed; one more row is not.
    EXPECT_NO_THROW(TBitmap::CheckSize(pf8bit, 32768, 32768));
    EXPECT_THROW(TBitmap(pf8bit, 32768, 32769), EOutOfMemory);
    EXPECT_THROW(TBitmap(pf32bit, 0x7FFFFFFF, 0x7FFFFFFF), EOutOfMemory);
    // With no rows this needs no bytes, but the width would become 0 if it were cut to 32 bits.
    EXPECT_THROW(TBitmap(pf1bit, 0x1'0000'0000, 0), EOutOfMemory);
}

TEST(Bitmap, KeepsItsLookWhenResizedOrWidened) {
    TBitmap bitmap = PictureOf({"KWK", "WKK"});
    for (const TPixelFormat format : {pf1bit, pf4bit, pf8bit, pf16bit, pf32bit}) {
        // The conversions add up, each format starting from the one before, while the resizing is
        // done on a copy. The new third row must come out white, whatever the format stores for
        // it.
        bitmap.SetPixelFormat(format);
        TBitmap resized = bitmap;
        resized.SetSize(2, 3);
        EXPECT_TRUE(SamePixels(resized, PictureOf({"KW", "WK", "WW"}))) << int{format};
    }
}

TEST(BitmapCanvas, StretchesClipsAndMasks) {
    TBitmap target = PictureOf({"WWWW", "WWWW", "WWWW"});
    TBitmap sprite = PictureOf({"RG", "BY"});
    sprite.TransparentColor = MakeColor(0, 255, 0);
    TBitmapCanvas canvas(target);
    canvas.FillRect({2, -5, 9, 1}, clBlack);
    // The sprite is doubled to 4 by 4, with its first column and last row outside the target. Its
    // green pixel covers columns 1 and 2 of the upper two rows and leaves white and black there as
    // they were.
    sprite.Draw(canvas, {-1, 0, 3, 4});
    EXPECT_TRUE(SamePixels(target, PictureOf({"RWKK", "RWWW", "BYYW"})));
    EXPECT_TRUE(SamePixels(canvas.Capture({0, 1, 2, 3}), PictureOf({"RW", "BY"})));
}

TEST(DIB, DecodesTheRarerKinds) {
    // In the 5 by 3 case, 0201 and the literal 02 03 02 with its padding byte fill the bottom row.
    // 0000 ends the row, and the jump 01 01 leads to column 1 of the top row, where nine blues are
    // cut to four. Skipped pixels keep index 0, black.
    const std::pair<TBytes, TBitmap> cases[] = {
        // Top row first, an index beyond the table, and no padding behind the last row.
        {PackedDIB(2, -2, 8, 0, "01020000 0309"), PictureOf({"RG", "BK"})},
        // A run, a literal, a jump, and a run that crosses the edge.
        {PackedDIB(5, 3, 8, 1, "0201 0003 020302 00 0000 0002 0101 0903"), PictureOf({"KBBBB", "KKKKK", "RRGBG"})},
        {PackedDIB(5, 2, 4, 2, "0512 0000 0003 3120 0001"), PictureOf({"BRGKK", "RGRGR"})},
        {PackedDIB(2, 1, 16, 0, "007C 1F00"), PictureOf({"RB"})},
        // Ten bits for each colour, red lowest.
        {PackedDIB(2, 1, 32, 3, "FF030000 00FC0F00 0000F03F FF030000 00FCFF3F"), PictureOf({"RC"})},
        {PackedDIB(1, 1, 16, 3, "00000000 FFFF0000 00000000 FFFF"), PictureOf({"G"})},
    };
    for (const auto& [packed, picture] : cases)
        EXPECT_TRUE(SamePixels(DecodePackedDIB(packed).Bitmap, picture));
}

TEST(DIB, FindsAFilesPixelsBehindAGap) {
    // The pixel offset 4A is 74: 14 bytes of file header, 40 of bitmap header and 16 of palette
    // make 70, and the four bytes EE are the gap.
    TBytes file = Hex("424D 00000000 00000000 4A000000");
    const TBytes packed = PackedDIB(2, 1, 8, 0, "EEEEEEEE 03010000");
    file.insert(file.end(), packed.begin(), packed.end());
    EXPECT_TRUE(SamePixels(DecodeBMP(file).Bitmap, PictureOf({"BR"})));
}

TEST(DIB, RefusesUnknownKindsAndShortData) {
    // The 2 by 2 picture needs 8 + 6 = 14 bytes, as the last row may go without padding, and has
    // 13. INT32_MIN as a height can't be negated in 32 bits. The picture of 900 million pixels has
    // only four bytes of runs.
    const TBytes cases[] = {
        Hex("10000000 01000000 01000000 0100 1800 00000000"),
        PackedDIB(1, 1, 2, 0, "00000000"),
        PackedDIB(1, 1, 24, 1, "00000000"),
        PackedDIB(1, 1, 24, 4, "00000000"),
        PackedDIB(-1, 1, 24, 0, "00000000"),
        PackedDIB(2, 2, 24, 0, "0000000000000000 0000000000"),
        PackedDIB(INT32_MAX, INT32_MIN, 32, 0, "00000000"),
        PackedDIB(30000, 30000, 8, 1, "0201 0000"),
        PackedDIB(4, 1, 8, 1, "0004 01"),
    };
    for (const TBytes& packed : cases)
        EXPECT_EQ(ErrorOf<EInvalidGraphic>([&] { DecodePackedDIB(packed); }), "Bitmap image is not valid");
}

} // namespace
} // namespace folvanex
