/*
 * Builds small PNG files from lists of chunks, loads them, and compares pixels, alpha, error
 * messages or the chunks written back. Lists are converted in both directions: one helper adds
 * signature, lengths and checksums, another takes a saved file apart again, so a round trip can be
 * compared as a whole. The expected values stand in the tests as bytes, and no other program takes
 * part.
 */
#include "imaging/twPNGImage_7.h"
#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"
#include "platform/Zlib.h"
#include "tests/support/Documents.h"

#include <random>

namespace folvanex {
namespace {

using TChunk = std::pair<std::string, TBytes>;
using TChunks = std::vector<TChunk>;

constexpr const char* Invalid = "Image is not a valid PNG.";

TBytes FileOf(TChunks chunks, bool withEnd = true) {
    if (withEnd)
        chunks.emplace_back("IEND", TBytes());
    TByteWriter out(TByteOrder::BigEndian);
    out.WriteBytes(Hex("89504E47 0D0A1A0A"));
    for (const auto& [type, data] : chunks) {
        out.WriteLongWord(data.size());
        out.WriteText(type);
        out.WriteBytes(data);
        // The checksum covers type and data but not the length; the result for the type seeds the
        // call for the data.
        out.WriteLongWord(UpdateCRC(UpdateCRC(0, AsBytes(type)), data));
    }
    return out.TakeBytes();
}

TChunks ChunksOf(TByteSpan file) {
    TChunks chunks;
    // Starts behind the 8-byte signature. The loop's step passes over each chunk's checksum
    // without comparing it.
    for (TByteReader in = TByteReader(file, TByteOrder::BigEndian).At(8); !in.AtEnd(); in.Skip(4)) {
        const uint32_t length = in.ReadLongWord();
        const std::string type(AsText(in.ReadBytes(4)));
        chunks.emplace_back(type, ToBytes(in.ReadBytes(length)));
    }
    return chunks;
}

TChunk Header(uint32_t width, uint32_t height, int depth, int colorType, int interlace = 0) {
    TByteWriter out(TByteOrder::BigEndian);
    out.WriteLongWord(width);
    out.WriteLongWord(height);
    for (const int field : {depth, colorType, 0, 0, interlace})
        out.WriteByte(field);
    return {"IHDR", out.TakeBytes()};
}

// A row in `hex` is its filter byte followed by its packed samples.
TChunk Rows(std::string_view hex) {
    return {"IDAT", Deflate(Hex(hex))};
}

TBytes PixelsOf(const TBitmap& bitmap) {
    TByteWriter out;
    for (int y = 0; y < bitmap.GetHeight(); ++y)
        out.WriteBytes(bitmap.ScanLine(y));
    return out.TakeBytes();
}

TtwPNGImage Loaded(const TChunks& chunks) {
    TtwPNGImage png;
    Load(png, FileOf(chunks));
    return png;
}

TEST(PNGReader, UndoesEveryFilterAcrossSplitImageData) {
    TChunks chunks{Header(3, 5, 8, 0), {"gAMA", Hex("0000B18F")}, {"PLTE", Hex("01")}};
    // Each compressed byte gets an IDAT of its own, followed by an empty one and a text chunk, so
    // decompression has to carry its state across chunks.
    for (const uint8_t byte : Rows("00 0A141E  01 0102FF  02 FF0101  03 020202  04 01FE05").second)
        chunks.insert(chunks.end(), {{"IDAT", {byte}}, {"IDAT", {}}, {"tEXt", {}}});
    // The last sample tests a tie in the Paeth filter: left 3, above 6 and upper left 5 have
    // distances 1, 2 and 1 from 3 + 6 - 5 = 4. Left wins, and 3 + 5 gives 08.
    EXPECT_EQ(PixelsOf(Loaded(chunks).GetBitmap()), Hex("0A141E 010302 000403 020506 030308"));
}

TEST(PNGReader, RefusesDamagedFiles) {
    const TChunk header = Header(1, 2, 8, 0);
    const TChunk rows = Rows("00 01 00 02");
    const TBytes sound = FileOf({header, rows});
    TBytes flipped = sound;
    // Byte 20 is the first of the height: signature, length, type and width take 8 + 4 + 4 + 4
    // bytes.
    flipped[20] ^= 1;
    // The zlib data ends in a four-byte checksum. Sending it wrong, in a chunk of its own, raises
    // the error after the pixels themselves have arrived.
    TBytes wrongChecksum = ToBytes(TByteSpan(rows.second).last(4));
    wrongChecksum[0] ^= 1;
    const TChunk unchecked{"IDAT", {rows.second.begin(), rows.second.end() - 4}};

    // An IEND chunk takes 12 bytes, so cutting 14 leaves half of the IDAT checksum, and cutting 18
    // reaches into the image data. The capital first letter makes ABCD a critical chunk, which a
    // reader may not skip, and 771 palette bytes are 257 entries. Surplus image data is accepted,
    // but a missing sample is not.
    const std::pair<TBytes, const char*> cases[] = {
        {sound, "no error"},
        {FileOf({header, Rows("00 01 00 02 09 09 09")}), "no error"},
        {Hex("89504E47 0D0A1A"), "Image does not have a valid PNG signature."},
        {flipped, "Invalid CRC in PNG image."},
        {{sound.begin(), sound.end() - 14}, "Invalid CRC in PNG image."},
        {{sound.begin(), sound.end() - 18}, Invalid},
        {FileOf({header, rows}, false), Invalid},
        {FileOf({{"gAMA", {}}, header, rows}), Invalid},
        {FileOf({header, header, rows}), Invalid},
        {FileOf({header, {"ABCD", {}}, rows}), Invalid},
        {FileOf({{"IHDR", Hex("00000001 00000002 08 00 00 00")}, rows}), Invalid},
        {FileOf({Header(1, 2, 8, 0, 2), rows}), Invalid},
        {FileOf({Header(1, 2, 16, 3), rows}), Invalid},
        {FileOf({Header(1, 2, 8, 3), {"PLTE", TBytes(771)}, rows}), Invalid},
        {FileOf({header, Rows("00 01 05 02")}), Invalid},
        {FileOf({header, Rows("00 01 00")}), Invalid},
        {FileOf({Header(0xFFFFFFFF, 0xFFFFFFFF, 16, 6), rows}), Invalid},
        {FileOf({header}), "Image is not a valid PNG - no image data."},
        {FileOf({header, Rows("")}), "Image is not a valid PNG - no image data."},
        {FileOf({header, {"IDAT", Hex("0102 0304")}}), "incorrect header check"},
        {FileOf({header, unchecked, {"IDAT", wrongChecksum}}), "incorrect data check"},
        {FileOf({rows}), "File is not a supported image format"},
        {FileOf({Header(0, 0x7FFFFFFF, 8, 0), rows}), "File is not a supported image format"},
    };
    for (const auto& [file, message] : cases)
        EXPECT_EQ(ImportError(file), message) << testing::PrintToString(file);
}

TEST(PNGReader, SixteenBitKeysBecomeAMask) {
    // Both samples become 12 in eight bits, so the key has to be compared before the low bytes are
    // dropped: 1235 stays opaque, 1234 does not.
    TtwPNGImage gray = Loaded({Header(2, 1, 16, 0), {"tRNS", Hex("1234")}, Rows("00 1235 1234")});
    EXPECT_EQ(PixelsOf(gray.GetBitmap()), Hex("12 12"));
    EXPECT_EQ(PixelsOf(gray.Info.Alpha.Mask), Hex("FF 00"));
    EXPECT_EQ(gray.Info.Header.PixelKind, 11);

    // Interlacing puts the two pixels into different passes, hence a filter byte before each.
    const TtwPNGImage color =
        Loaded({Header(2, 1, 16, 2, 1), {"tRNS", Hex("0102 0304 0506")}, Rows("00 010203040506 00 010203040507")});
    EXPECT_EQ(color.Info.Alpha.Kind, TAlphaKind::Mask);
    EXPECT_EQ(PixelsOf(color.Info.Alpha.Mask), Hex("00 FF"));
}

TEST(PNGReader, TwoBitGreysAndTheirKeyAreSpreadOverSixteenLevels) {
    // Levels are multiplied by 5: 1B holds 0, 1, 2, 3 and becomes 0, 5, A, F. Key 2 turns into
    // index 10, whose grey is 10 * 17 = 170, and background 1 into 5 * 17 = 85.
    TtwPNGImage png = Loaded({Header(4, 1, 2, 0), {"tRNS", Hex("0002")}, {"bKGD", Hex("0001")}, Rows("00 1B")});
    EXPECT_EQ(PixelsOf(png.GetBitmap()), Hex("05 AF"));
    EXPECT_EQ(png.Info.Alpha.TransparentIndex, 10);
    EXPECT_EQ(png.Info.Alpha.TransparentColor, MakeGray(170));
    EXPECT_EQ(png.Info.Background, MakeGray(85));
}

TEST(PNGWriter, KeepsTransparencyBackgroundAndResolution) {
    const TChunk resolution{"pHYs", Hex("00000EC4 00000B13 01")};
    const TChunk end{"IEND", {}};
    // Chunks come back in this order and with these bytes, so a change in the writer's order,
    // filter choice or compression shows here. In the last case filter 04 adds 01 01 to the left
    // pixel 10 80, which makes 11 81.
    const TChunks cases[] = {
        {Header(1, 1, 1, 3), {"PLTE", Hex("010203 040506")}, {"bKGD", {1}}, {"tRNS", Hex("FF00")}, Rows("00 80"), end},
        {Header(1, 1, 1, 3), {"PLTE", Hex("000000 FFFFFF")}, {"tRNS", Hex("80")}, resolution, Rows("00 80"), end},
        {Header(1, 1, 4, 0), {"bKGD", Hex("0003")}, {"tRNS", Hex("0007")}, Rows("00 70"), end},
        {Header(1, 1, 8, 2), {"bKGD", Hex("000100020003")}, {"tRNS", Hex("000400050006")}, Rows("04 040506"), end},
        {Header(2, 1, 8, 4), Rows("04 1080 0101"), end},
    };
    for (const TChunks& chunks : cases) {
        TtwPNGImage loaded = Loaded(chunks);
        TtwPNGImage copy;
        copy.Assign(&loaded);
        EXPECT_EQ(ChunksOf(Save(copy)), chunks);

        // The source is the target's own bitmap. Assigning it must drop the alpha and keep the
        // pixels.
        copy.Assign(&copy.GetBitmap());
        EXPECT_EQ(copy.Info.Alpha.Kind, TAlphaKind::None);
        EXPECT_TRUE(SamePixels(copy.GetBitmap(), loaded.GetBitmap()));
    }
}

TEST(PNGWriter, PixelsAddedAfterTheMaskAreOpaque) {
    TtwPNGImage png = Loaded({Header(1, 1, 8, 6), Rows("00 01020304")});
    png.SetWidth(2);
    Load(png, Save(png));
    EXPECT_EQ(PixelsOf(png.Info.Alpha.Mask), Hex("04 FF"));
}

TEST(PNGWriter, SplitsLongImageData) {
    TBitmap noise(pf8bit, 600000, 1);
    // The default seed gives the same noise in each run. Noise hardly compresses, so the data
    // outgrows one chunk of 512000 bytes.
    std::ranges::generate(noise.WritableScanLine(0), [random = std::mt19937()]() mutable { return uint8_t(random()); });
    TtwPNGImage png;
    png.Assign(&noise);
    const TBytes file = Save(png);
    const TChunks chunks = ChunksOf(file);
    // IHDR, two IDAT and IEND; a palette chunk would make five.
    ASSERT_EQ(chunks.size(), 4U);
    EXPECT_EQ(chunks[1].second.size(), 512000U);
    EXPECT_TRUE(SamePixels(Decode<TtwPNGImage>(file), noise));
}

TEST(PNGImport, MergesOnlyAMaskAndGreyOnlyOntoGrey) {
    const TBytes color = FileOf({Header(3, 1, 8, 6), Rows("00 102030FF 10203000 00000080")});
    const TBytes gray = FileOf({Header(2, 1, 8, 4), Rows("00 10FF 1000")});
    const TBytes keyed = FileOf({Header(1, 1, 8, 2), {"tRNS", Hex("001000200030")}, Rows("00 102030")});
    const auto imported = [](const TBytes& file, std::optional<TColor> onto) {
        TFolvane engine;
        engine.MergeAlpha = onto.has_value();
        engine.MergeAlphaColor = onto.value_or(clWhite);
        // The data is inflated into bytes of its own before the engine goes out of scope.
        return Inflate(Import(engine, file).Data);
    };
    EXPECT_EQ(imported(color, std::nullopt), Hex("102030 102030 000000"));
    // The last pixel is black with alpha 80, so 127/255 of the background remains: 255 gives 127
    // (7F), and 100 gives 49.8, rounded to 50 (32).
    EXPECT_EQ(imported(color, MakeColor(255, 100, 0)), Hex("102030 FF6400 7F3200"));
    EXPECT_EQ(imported(gray, MakeGray(0x77)), Hex("10 77"));
    // A grey picture cannot take up this colour, so it stays unblended and the transparent pixel
    // shows its own 10.
    EXPECT_EQ(imported(gray, MakeColor(255, 100, 0)), Hex("10 10"));
    // The pixel equals the 8-bit key, yet it is not merged: a key is not a mask.
    EXPECT_EQ(imported(keyed, clWhite), Hex("102030"));
}

} // namespace
} // namespace folvanex
