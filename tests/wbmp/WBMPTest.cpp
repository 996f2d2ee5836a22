/*
 * Checks WBMP decoding, the refusal of damaged headers and data, and the bytes that saving writes,
 * with small files spelled out in hex.
 */
#include "imaging/WBMPImage_7.h"
#include "tests/support/Documents.h"

namespace folvanex {
namespace {

TEST(WBMP, ASetBitIsWhiteAndBitsBeyondTheWidthAreIgnored) {
    const TBitmap expected = PictureOf({"WKWKKKKKKW", "KKKKKKKWWK"});
    // The width 80800A is 10 behind two empty groups of 7 bits. A07F starts with the bits
    // 1010000001, and its six further ones are padding.
    EXPECT_TRUE(SamePixels(Decode<TWBMPImage>(Hex("00 7F 80800A 02 A07F 0195")), expected));
}

TEST(WBMP, RefusesDamagedFiles) {
    // The six-byte width is refused although its value is 1. Width 9 takes 2 bytes a row, so two
    // rows lack one byte here.
    for (const char* file : {"00", "01 00 01 01 FF", "00 80 01 01 FF", "00 00 00 01 FF", "00 00 01 00 FF", "00 00 81",
                             "00 00 808080808001 01 FF", "00 00 09 02 FFFF FF", "00 00 8FFFFFFF7F 8FFFFFFF7F FF"})
        EXPECT_EQ(ErrorOf<EInvalidGraphic>([&] { Decode<TWBMPImage>(Hex(file)); }), "Error reading WBMP file.") << file;
}

TEST(WBMP, AssigningAndSavingHaveTheirOwnThresholds) {
    TBitmap colors(pf24bit, 3, 1);
    colors.SetRowColors(0, 0, std::array{MakeGray(128), MakeColor(127, 128, 128), MakeColor(255, 255, 126)});
    TWBMPImage image;
    image.Assign(&colors);
    // A0 starts with the bits 101 and C0 below with 110, so the last two colours swap sides.
    EXPECT_EQ(Save(image), Hex("00 00 03 01 A0"));
    image.GetBitmap().Assign(&colors);
    EXPECT_EQ(Save(image), Hex("00 00 03 01 C0"));
}

TEST(WBMP, WritesShortestNumbersAndRewindsTheStream) {
    TWBMPImage image;
    image.SetWidth(20000);
    image.SetHeight(1);
    TMemoryStream stream;
    image.SaveToStream(stream);
    EXPECT_EQ(stream.GetPosition(), 0U);
    // 20000 is 1 * 16384 + 28 * 128 + 32, hence 81 9C 20.
    EXPECT_EQ(ToBytes(stream.Bytes().first(7)), Hex("00 00 819C20 01 FF"));
    TFolvane engine;
    EXPECT_EQ(Import(engine, stream.Bytes()).Width, 20000U);
}

} // namespace
} // namespace folvanex
