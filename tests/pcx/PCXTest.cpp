/*
 * Builds small PCX files in memory, decodes them and compares pixels or error texts, then checks
 * the bytes that the writer makes. TFile lays out a header and run-length data from fields whose
 * defaults give two white pixels, so a test names just what it changes. With256Colours adds a
 * colour map, and EncodedRowsOf cuts header and map off a saved file.
 */
#include "imaging/PCXImage_7.h"
#include "platform/ByteWriter.h"
#include "tests/support/Documents.h"

namespace folvanex {
namespace {

struct TFile {
    int BitsPerPixel = 8;
    int Planes = 3;
    int BytesPerLine = 2;
    int Width = 2;
    int Height = 1;
    const char* ColorMap = "";
    const char* Data = "C6 FF";

    /// Its window starts at (10, 5), and its resolution is 300 by 96 dpi.
    TBytes Bytes() const {
        TByteWriter out;
        // The window's far edges are inclusive: a width of 2 runs from 10 to 11, and a width of 0
        // ends at 9, before its start.
        for (const int word : {0x050A, BitsPerPixel << 8 | 1, 10, 5, 9 + Width, 4 + Height, 300, 96})
            out.WriteWord(word);
        out.WriteBytes(Hex(ColorMap));
        out.WriteZeros(65 - out.GetSize());
        out.WriteByte(Planes);
        out.WriteWord(BytesPerLine);
        out.WriteZeros(128 - out.GetSize());
        out.WriteBytes(Hex(Data));
        return out.TakeBytes();
    }
};

TBytes EncodedRowsOf(TBitmap bitmap) {
    TPCXImage image;
    image.Assign(&bitmap);
    const TBytes file = Save(image);
    // An 8-bit file ends in a marker and 256 colours of three bytes, 1 + 768 = 769.
    return {file.begin() + 128, file.end() - (bitmap.GetPixelFormat() == pf8bit ? 769 : 0)};
}

// A row of the first file has 2 bytes for each of 3 planes. C0 55 is a run of none, C3 FF and CF
// 00 give FF FF FF 00 00 00, and the 12 zeros left over are dropped. In the second file C4 C0
// fills just the first plane, then 40 sets pixel 1 in the second: indexes 1 and 3, red and blue.
TEST(PCXReader, RunsCrossColourPlanesButNeitherRowsNorBitPlanes) {
    const TFile rgb{.Height = 2, .Data = "C0 55 C3FF CF00  C400 C2FF"};
    EXPECT_TRUE(SamePixels(Decode<TPCXImage>(rgb.Bytes()), PictureOf({"YR", "BB"})));
    const TFile planar{1, 4, 1, 2, 1, "000000 FF0000 00FF00 0000FF", "C4C0 40 00 00"};
    EXPECT_TRUE(SamePixels(Decode<TPCXImage>(planar.Bytes()), PictureOf({"RB"})));
}

// The data byte 40 starts with the bits 0 and 1. Where both colours would come out alike, as
// FFFFFF and C0C0C0 do, bit 0 is black and bit 1 white.
TEST(PCXReader, OneBitColoursBecomeBlackAndWhiteButNeverOneColour) {
    const std::pair<const char*, const char*> cases[] = {
        {"000000 FFFFFF", "KW"}, {"FFFF00 000080", "WK"}, {"000000 000000", "KW"}, {"FFFFFF C0C0C0", "KW"}};
    for (const auto& [colors, pixels] : cases)
        EXPECT_TRUE(SamePixels(Decode<TPCXImage>(TFile{1, 1, 1, 2, 1, colors, "40"}.Bytes()), PictureOf({pixels})));
}

TEST(PCXReader, RefusesDamagedFiles) {
    const auto patched = [](size_t offset, uint8_t value) {
        TBytes file = TFile().Bytes();
        file[offset] = value;
        return file;
    };
    const auto error = [](const TBytes& file) { return ErrorOf<EInvalidGraphic>([&] { Decode<TPCXImage>(file); }); };
    EXPECT_EQ(error(patched(0, 99)), "no error");
    for (const TBytes& file : {TFile{.Data = ""}.Bytes(), patched(1, 6), patched(2, 0), patched(3, 9),
                               TFile{.Width = 0}.Bytes(), TFile{8, 3, 60000, 60000, 60000}.Bytes()})
        EXPECT_EQ(error(file), "Invalid PCX File");
    // The last file claims 900 million bytes, still below a gibibyte, but its data gives six.
    for (const TFile& file : {TFile{4, 1}, TFile{8, 4}, TFile{.BytesPerLine = 1}, TFile{.Data = "C5 FF"},
                              TFile{.Data = "C5 FF C1"}, TFile{8, 1, 30000, 30000, 30000}})
        EXPECT_EQ(error(file.Bytes()), "Error reading PCX file.");
}

/// Pixels 5 and 7 of a 256-colour file whose map, behind the marker 12, makes them red and green and the rest blue.
TBytes With256Colours(const char* data) {
    TBytes file = TFile{8, 1, 2, 2, 2, "", data}.Bytes();
    file.push_back(12);
    for (int index = 0; index < 256; ++index) {
        const TBytes colour = Hex(index == 5 ? "FF0000" : index == 7 ? "00FF00" : "0000FF");
        file.insert(file.end(), colour.begin(), colour.end());
    }
    return file;
}

TEST(PCXReader, TakesTheMapOfA256ColourFileFromBehindItsPixels) {
    const TBytes file = With256Colours("05 07 C2 07");
    EXPECT_TRUE(SamePixels(Decode<TPCXImage>(file), PictureOf({"RG", "GG"})));
    TBytes wrongMarker = file;
    wrongMarker[file.size() - 769] = 0;
    EXPECT_TRUE(SamePixels(Decode<TPCXImage>(wrongMarker), PictureOf({"RG", "GG"})));

    // Pixels that reach into the marker or the map mean that the file ended early.
    const auto error = [](TByteSpan cut) { return ErrorOf<EInvalidGraphic>([&] { Decode<TPCXImage>(cut); }); };
    // The file has 128 + 4 + 769 = 901 bytes. With one cut off, the last 769 begin at offset 131,
    // on the value of the run C2 07.
    for (const size_t cut : {1, 4, 768, 769, 770})
        EXPECT_EQ(error(TByteSpan(file).first(file.size() - cut)), "Error reading PCX file.") << cut;
    EXPECT_EQ(error(With256Colours("05 07 C2")), "Error reading PCX file.");
}

TEST(PCX, TheResolutionReachesASavedFileButNotThePDF) {
    TPCXImage image;
    Load(image, TFile().Bytes());
    EXPECT_EQ(image.GetBitmap().GetXPelsPerMeter(), 11811);
    // The window moves to the origin, (0, 0) to (1, 0), and 11811 pixels per metre turn back into
    // 300 dpi, 2C01.
    EXPECT_EQ(ToBytes(TByteSpan(Save(image)).first(16)), Hex("0A05 0108 0000 0000 0100 0000 2C01 6000"));
    TFolvane engine;
    EXPECT_EQ(Import(engine, TFile().Bytes()).XDpi, 72);
}

TEST(PCXWriter, SplitsLongRunsAndPadsLinesWithBlack) {
    TBitmap bytes(pf8bit, 65, 1, {clWhite, clWhite, clBlack});
    std::ranges::fill(bytes.WritableScanLine(0), 0x20);
    bytes.WritableScanLine(0)[64] = 0xC5;
    // A run holds at most 63 bytes, so 64 of 20 become FF20 and a lone 20. C5 looks like a run's
    // count and needs C1 before it. The 65 bytes are padded to an even 66 with index 2, black in
    // this palette.
    EXPECT_EQ(EncodedRowsOf(bytes), Hex("FF20 20 C1C5 02"));
    EXPECT_EQ(EncodedRowsOf(TBitmap(pf1bit, 17, 1, {clWhite, clBlack})), Hex("C2FF 80 00"));
}

// A line of 65535 bytes is padded to 65536, and the last of 65537 rows is number 65536; neither
// fits a 16-bit word.
TEST(PCXWriter, RefusesSizesThatTheHeaderCannotHold) {
    for (const TBitmap& bitmap : {TBitmap(), TBitmap(pf8bit, 65535, 1), TBitmap(pf1bit, 1, 65537)})
        EXPECT_EQ(ErrorOf<EInvalidGraphic>([&] { EncodedRowsOf(bitmap); }), "PCX file not saved");
}

} // namespace
} // namespace folvanex
