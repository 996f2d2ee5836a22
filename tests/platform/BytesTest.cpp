/*
 * Checks the small helpers for bytes, bits, streams, numbers, text and compression at their
 * limits: short input, sizes beyond 32 bits, values out of range and text that can't be converted.
 * Where a call must fail, the tests for readers and streams go on with the same object to see that
 * its position has not moved.
 */
#include "platform/BitReader.h"
#include "platform/ByteReader.h"
#include "platform/CodePage.h"
#include "platform/Numbers.h"
#include "platform/Zlib.h"
#include "tests/support/Documents.h"

#include <random>

namespace folvanex {
namespace {

TEST(ByteReader, NeverMovesPastTheEnd) {
    const TBytes data = Hex("01 02 03 04 05");
    TByteReader in(data, TByteOrder::BigEndian);
    EXPECT_EQ(in.ReadWord(), 0x0102);
    EXPECT_THROW(in.ReadLongWord(), EReadError);
    // Cut to 32 bits, 0x100000001 would be 1, a distance that fits the three bytes left.
    EXPECT_THROW(in.Skip(0x1'0000'0001), EReadError);
    EXPECT_THROW(in.At(0x1'0000'0001), EReadError);
    EXPECT_EQ(ToBytes(in.ReadUpTo(9)), Hex("03 04 05"));
    EXPECT_EQ(TByteReader(data).At(1).ReadLongWord(), 0x05040302U);
}

// The 48 bits asked for are 8 more than the data has. From the high end the zeros follow the last
// digits, 89A00; from the low end they stand above them, 009A7.
TEST(BitReader, ReadsFromEitherEndOfAByteAndPadsWithZeros) {
    const TBytes data = Hex("12 34 56 78 9A");
    TBitReader<TBitOrder::MostSignificantFirst> high(data);
    TBitReader<TBitOrder::LeastSignificantFirst> low(data);
    const std::tuple<int, uint32_t, uint32_t> codes[] = {{4, 0x1, 0x2}, {24, 0x234567, 0x856341}, {20, 0x89A00, 0x9A7}};
    for (const auto& [count, fromHigh, fromLow] : codes) {
        EXPECT_EQ(high.Read(count), fromHigh);
        EXPECT_EQ(low.Read(count), fromLow);
    }
    EXPECT_EQ(high.BitsLeft(), -8);
}

TEST(MemoryStream, FillsAGapWithZerosAndRefusesShortReads) {
    TMemoryStream stream;
    stream.SetPosition(2);
    stream.Write(Hex("AA BB"));
    stream.SetPosition(1);
    // The size must be checked before memory is taken for it, and the position stays at 1 for the
    // next line.
    EXPECT_THROW(stream.ReadBytes(0xFFFF'FFFF'FFFF), EReadError);
    EXPECT_EQ(ToBytes(TStreamContents(stream).Bytes()), Hex("00 AA BB"));
    // TStreamContents has left the stream at its end.
    EXPECT_EQ(stream.Remaining(), 0U);
}

TEST(Numbers, SaturateAndRoundTiesToEven) {
    // The columns are the value, Trunc and Round. A tie goes to the even neighbour, 2.5 to 2 and
    // 3.5 to 4; what is out of range stops at the nearest limit, and NaN gives 0.
    const std::tuple<double, int32_t, int32_t> cases[] = {{2.5, 2, 2},
                                                          {3.5, 3, 4},
                                                          {-2.5, -2, -2},
                                                          {-2.6, -2, -3},
                                                          {1e30, INT32_MAX, INT32_MAX},
                                                          {-INFINITY, INT32_MIN, INT32_MIN},
                                                          {NAN, 0, 0}};
    for (const auto& [value, truncated, rounded] : cases)
        EXPECT_EQ(std::tuple(Trunc(value), Round(value)), std::tuple(truncated, rounded)) << value;
}

TEST(CodePage, ConvertsAndReplaces) {
    EXPECT_EQ(ToAnsi(u"aé€中"), "a\xE9\x80?");
    EXPECT_TRUE(FromAnsi("a\xE9\x80") == u"aé€");
    EXPECT_EQ(ToUTF8(u"aé€😀"), "aé€😀");
    EXPECT_TRUE(FromUTF8("aé€😀") == u"aé€😀");
    // Half of a surrogate pair on its own becomes one replacement character.
    EXPECT_EQ(ToUTF8(std::u16string{0xD800, 'a', 0xDC00}), "\uFFFDa\uFFFD");
    // A damaged sequence gives one replacement as a whole, not one for each byte: C0 AF is an
    // overlong form, and E2 82 lacks its third byte.
    EXPECT_TRUE(FromUTF8("\xC0\xAF-\xE2\x82") == u"\uFFFD-\uFFFD");
}

TEST(CodePage, KeepsTheBytesOfASCIIAndConvertsOtherText) {
    std::u16string ascii;
    std::string asciiBytes;
    // The text starts with the character 0, so a conversion that took it for the end would return
    // nothing.
    for (char16_t character = 0; character < 0x80; ++character) {
        ascii += character;
        asciiBytes += static_cast<char>(character);
    }
    // One other character at the start, in the middle or at the end of a text that a wide loop takes in several steps.
    const std::u16string half(50, u'a');
    const std::string halfBytes(50, 'a');
    const std::pair<std::u16string, std::string> cases[] = {
        {u"", ""},
        {ascii, asciiBytes},
        {u"€" + half + half, "\x80" + halfBytes + halfBytes},
        {half + u"中" + half, halfBytes + "?" + halfBytes},
        {half + half + u"…", halfBytes + halfBytes + "\x85"},
        {u"“Émile”", "\x93\xC9mile\x94"},
    };
    for (const auto& [text, bytes] : cases)
        EXPECT_EQ(ToAnsi(text), bytes) << ToUTF8(text);
}

TEST(Zlib, OneDeflaterMakesManyStreams) {
    // Finish must leave the deflater ready for a new stream, even after one without data. The
    // fixed seed gives the same bytes in each run, and noise hardly compresses, so the output is
    // long too.
    TDeflater deflater;
    std::minstd_rand random(1);
    for (const size_t size : {200'000, 0, 70'000}) {
        TBytes data(size);
        std::ranges::generate(data, [&] { return static_cast<uint8_t>(random() >> 8); });
        deflater.Write(TByteSpan(data).first(size / 3));
        deflater.Write(TByteSpan(data).subspan(size / 3));
        EXPECT_EQ(Inflate(deflater.Finish()), data);
    }
    // zlib wants the first two bytes as a number divisible by 31; "te" is 0x7465, or 29797, which
    // leaves 6.
    EXPECT_EQ(ErrorOf<EZlibError>([] { Inflate(AsBytes("text")); }), "incorrect header check");
}

} // namespace
} // namespace folvanex
