/*
 * Pins down imaging helpers with small worked cases: the resolution and palettes of TBMPImage, bit
 * numbering, PackBits, the byte order of TBEMemoryStream and the conversion from CMYK. The tests
 * share no state. The PackBits table is used in both directions, so a pair fixes the packed form
 * as well as the way back.
 */
#include "imaging/BEMemoryStream.h"
#include "imaging/bmpimage_7.h"
#include "imaging/common/CMYK.h"
#include "imaging/qlUtils_7.h"
#include "platform/Numbers.h"
#include "platform/Picture.h"
#include "tests/support/Support.h"

namespace folvanex {
namespace {

TEST(BMPImage, KeepsItsResolutionInAFileButNotInAnAssignment) {
    for (const TPixelFormat format : {pf1bit, pf4bit, pf8bit, pf16bit, pf24bit, pf32bit}) {
        TBMPImage source(TestPicture(format, 13, 7));
        source.SetXPelsPerMeter(3780);
        source.SetYPelsPerMeter(2835);
        TBMPImage loaded;
        Load(loaded, Save(source));
        EXPECT_TRUE(SamePixels(loaded, source, format == pf16bit ? 1 : 0)) << int{format};
        EXPECT_EQ(loaded.GetXPelsPerMeter(), 3780);
        EXPECT_EQ(loaded.GetYPelsPerMeter(), 2835);

        TBMPImage assigned;
        source.AssignTo(assigned);
        EXPECT_TRUE(SamePixels(assigned, source));
        EXPECT_EQ(assigned.GetXPelsPerMeter(), 0);
    }
    TPicture other;
    EXPECT_EQ(ErrorOf<EConvertError>([&] { TBMPImage().AssignTo(other); }), "Cannot assign a TBMPImage to a TPicture");
}

TEST(BMPImage, GreyMeansEveryEntry) {
    TPalette nearlyGray = GrayRamp(256);
    // One entry whose blue is off by one is enough to make the palette count as not grey.
    nearlyGray[255] = MakeColor(255, 255, 254);
    EXPECT_TRUE(TBMPImage(pf8bit, 1, 1).IsGrayPalette());
    EXPECT_FALSE(TBMPImage(pf8bit, 1, 1, nearlyGray).IsGrayPalette());
    EXPECT_FALSE(TBMPImage(pf24bit, 1, 1).IsGrayPalette());
}

TEST(Bits, AreNumberedFromTheMostSignificant) {
    EXPECT_EQ(GetBit(0x80, 1), 1);
    EXPECT_EQ(GetBit(0x80, 8), 0);
    // Valid numbers run from 1 to 8; outside them the result is 0 even though the byte has no
    // clear bit.
    EXPECT_EQ(GetBit(0xFF, 0), 0);
    EXPECT_EQ(GetBit(0xFF, 9), 0);
    EXPECT_EQ(GetBitOrdered(0x01, 1, true), 1);
    uint8_t byte = 0x81;
    SetBit(byte, 2, 1);
    // The value 2 clears the bit: 0x81 became 0xC1 by setting bit 2, and now becomes 0xC0.
    SetBit(byte, 8, 2);
    EXPECT_EQ(byte, 0xC0);
}

TEST(PackBits, PacksAndUnpacks) {
    TBytes counting(130);
    for (size_t i = 0; i < counting.size(); ++i)
        counting[i] = static_cast<uint8_t>(i);
    TBytes countingPacked = counting;
    // A literal packet holds at most 128 bytes, so 130 different ones need two: header 0x7F for
    // 128 and 0x01 for the other 2. The later header goes in first, while its index still counts
    // unshifted data.
    countingPacked.insert(countingPacked.begin() + 128, 0x01);
    countingPacked.insert(countingPacked.begin(), 0x7F);

    // A header n below 0x80 is followed by n + 1 literal bytes; one above it repeats the next byte
    // 257 - n times. FE 07 is thus three sevens, and 81 05 FF 05 is 128 + 2 fives.
    const std::pair<TBytes, TBytes> cases[] = {
        {Hex("09"), Hex("00 09")},
        {Hex("01 02 03"), Hex("02 01 02 03")},
        {Hex("07 07 07"), Hex("FE 07")},
        {Hex("01 02 02"), Hex("00 01 FF 02")},
        {TBytes(130, 5), Hex("81 05 FF 05")},
        {counting, countingPacked},
    };
    for (const auto& [data, packed] : cases) {
        TByteWriter out;
        PackBits(out, data);
        EXPECT_EQ(out.TakeBytes(), packed);
        TByteReader in(packed);
        TBytes unpacked;
        UnPackBits(unpacked, in, packed.size(), data.size());
        EXPECT_EQ(unpacked, data);
    }
}

TEST(PackBits, StopsOnlyBetweenPackets) {
    // FE 41 gives AAA, 02 61 62 63 gives abc, 80 adds nothing, and 05 announces six bytes that are
    // not there.
    const TBytes packed = Hex("FE 41 02 61 62 63 80 05");
    const auto unpack = [&](uint64_t sourceCount, uint64_t destCount) {
        TByteReader in(packed);
        TBytes out;
        UnPackBits(out, in, sourceCount, destCount);
        return std::string(AsText(out));
    };
    EXPECT_EQ(unpack(7, 99), "AAAabc");
    // The limits are looked at after a packet, so even a source count of 0 yields the first one.
    // Likewise a destination count of 4 is overrun to 6, as the second packet is not cut.
    EXPECT_EQ(unpack(0, 99), "AAA");
    EXPECT_EQ(unpack(99, 4), "AAAabc");
    EXPECT_EQ(ErrorOf([&] { unpack(99, 99); }), "Error in UnPackBits procedure");
}

TEST(BEMemoryStream, ReadsInEitherOrderAndPadsWithZeros) {
    TBEMemoryStream stream(Hex("12 34 01 02 03 04 AB"));
    EXPECT_EQ(stream.ReadWord(), 0x3412);
    stream.BigEndian = true;
    EXPECT_EQ(stream.ReadLongWord(), 0x01020304U);
    // One byte, AB, is left for a word: the missing one counts as zero, and the position stops at
    // the size, 7.
    EXPECT_EQ(stream.ReadWord(), 0xAB00);
    EXPECT_EQ(stream.GetPosition(), 7U);
}

TEST(CMYK, IntegerArithmeticMatchesTheFormula) {
    for (int ink = 0; ink < 256; ++ink) {
        for (int black = 0; black < 256; ++black) {
            // For ink 128 and black 128 the sum is 63.7 + 128, which rounds to 192 and leaves 63
            // of red.
            const int expected = 255 - std::min(255, Round(ink / 255.0 * (255 - black) + black));
            ASSERT_EQ(RedOf(CMYKToRGB(uint8_t(ink), 0, 0, uint8_t(black))), expected);
        }
    }
}

} // namespace
} // namespace folvanex
