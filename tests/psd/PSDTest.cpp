/*
 * Builds tiny PSD files from a few header fields and a hex string, and checks decoding, error
 * messages, resolution and what the writer puts out. The default file is a valid grey picture of
 * two pixels, black and white, so a case states just what differs from it. Damaged files go
 * through a new engine, the others straight into the image class.
 */
#include "imaging/PSDImage_7.h"
#include "platform/ByteWriter.h"
#include "tests/support/Documents.h"

namespace folvanex {
namespace {

// Cases fill the fields by position, so their order matters: {3, 2} is mode 3 with two channels.
struct TFile {
    int Mode = 1;
    int Channels = 1;
    int Depth = 8;
    /// From the compression word on.
    const char* Image = "0000 00FF";
    int Columns = 2;
    int Rows = 1;
    const char* Resources = "";

    TBytes Bytes() const {
        TByteWriter out(TByteOrder::BigEndian);
        out.WriteBytes(Hex("38425053 0001 000000000000"));
        out.WriteWord(Channels);
        out.WriteLongWord(Rows);
        out.WriteLongWord(Columns);
        out.WriteWord(Depth);
        out.WriteWord(Mode);
        // Colour table, resources and layer data, each behind its length. The layer bytes are
        // filler that a reader has to skip by that length.
        for (const TBytes& section : {TBytes(Mode == 2 ? 768 : 0), Hex(Resources), Hex("010203")}) {
            out.WriteLongWord(section.size());
            out.WriteBytes(section);
        }
        out.WriteBytes(Hex(Image));
        return out.TakeBytes();
    }
};

TEST(PSDReader, DecodesEachModeAndIgnoresExtraChannels) {
    // In mode 0 a set bit is black: BF begins with 1, 0 and gives KW. In packed rows 80 does
    // nothing, FF FF repeats FF twice, and 01 FF 00 copies two bytes. CMYK is stored inverted, so
    // 00 FF FF FF is pure cyan. Extra channels have no pixel data here, so reading them would
    // fail.
    const std::pair<TFile, const char*> cases[] = {
        {{0, 1, 1, "0000 BF"}, "KW"},
        {{0, 1, 1, "0001 0002 0040"}, "WK"},
        {{8, 2, 16, "0000 00FF FF00"}, "KW"},
        {{1, 2, 8, "0001 0004 0000 80 FFFF 80"}, "WW"},
        {{3, 4, 8, "0001 0003 0002 0003 0009 01FF00 FF00 0100FF"}, "RB"},
        {{4, 4, 8, "0000 00FF FFFF FFFF FF00"}, "CK"},
    };
    for (const auto& [file, pixels] : cases) {
        TPSDImage image;
        Load(image, file.Bytes());
        EXPECT_TRUE(SamePixels(image.GetBitmap(), PictureOf({pixels}))) << file.Image;
        EXPECT_EQ(image.IsCMYK, file.Mode == 4);
    }
}

TEST(PSDReader, RefusesDamagedAndUnsupportedFiles) {
    // 65538 has 2, a valid width, in its low 16 bits, so the whole value must be checked. An
    // unknown compression is reported ahead of the unsupported mode 7. Among the corrupt rows, FE
    // repeats a byte three times into two columns, 00 00 fills just one column, and 01 00
    // announces two bytes but brings one.
    const std::pair<const char*, std::vector<TFile>> cases[] = {
        {"Invalid PSD File", {{5}, {1, 25}, {1, 0}, {1, 1, 32}, {.Columns = 65538}, {.Rows = 30001}, {.Rows = 0}}},
        {"Invalid data in PSD File", {{7, 1, 8, "0002"}}},
        {"Multichannel mode in PSD file not supported", {{7}}},
        {"Lab mode in PSD file not supported", {{9, 3}}},
        {"Unsupported data format in PSD file",
         {{0}, {1, 3}, {1, 1, 1}, {2, 1, 16}, {3, 2}, {3, 3, 16, "0001"}, {4, 3}}},
        {"Stream read error", {{.Image = "00"}}},
        {"Image data corrupt in PSD File",
         {{.Image = "0000 00"},
          {.Image = "0001 0002 FE00"},
          {.Image = "0001 0002 0000"},
          {.Image = "0001 0003 FF00 00"},
          {.Image = "0001 0002 0100"},
          {.Image = "0001 0003 FF00"},
          {3, 3, 8, "0000 00", 30000, 30000}}},
    };
    for (const auto& [message, files] : cases) {
        for (const TFile& file : files)
            EXPECT_EQ(ImportError(file.Bytes()), message) << testing::PrintToString(file.Bytes());
    }
    // The header takes 26 bytes, so this one lacks its last byte.
    EXPECT_EQ(ImportError(TByteSpan(TFile().Bytes()).first(25)), "Invalid PSD File");
}

TEST(PSDReader, FindsTheResolutionAndSurvivesDamagedResources) {
    // Resolutions are 16.16 fixed point: 012B8000 is 299.5 and gives 300, 00487FFF is just below
    // 72.5 and gives 72. The stray 3842 looks like the start of the signature 3842494D that
    // follows.
    const std::pair<const char*, std::pair<int, int>> cases[] = {
        {"3842 3842494D 03ED 0000 00000010 012B8000 0002 0001 00487FFF 0001 0001", {300, 72}},
        {"3842494D 03ED 0141 00000010 00480000 0001 0001 00480000 0001 0001", {0, 0}},
        {"3842494D 0404 0000 7FFFFFFF 3842494D 03ED", {0, 0}},
    };
    // One image serves all cases, so each load has to clear the resolution of the one before.
    TPSDImage image;
    for (const auto& [resources, resolution] : cases) {
        Load(image, TFile{.Resources = resources}.Bytes());
        EXPECT_EQ(std::pair(image.HRes, image.VRes), resolution) << resources;
    }
}

TEST(PSDWriter, KeepsMetadataAndResolution) {
    TPSDImage image;
    Load(image, TFile().Bytes());
    // Header, two empty sections, then the third length with the compression word (6) and two
    // pixels.
    EXPECT_EQ(Save(image).size(), 26U + 4 + 4 + 6 + 2);
    image.HRes = 300;
    // 65535 is the largest whole part of an unsigned 16.16 number; read as signed, it would come
    // back negative.
    image.VRes = 65535;
    EXPECT_EQ(Save(image).size(), 26U + 4 + 4 + 38 + 6 + 2);
    image.FileInfo.HasData = true;
    image.FileInfo.Caption = "Harbour";

    TPSDImage loaded;
    Load(loaded, Save(image));
    EXPECT_EQ(std::pair(loaded.HRes, loaded.VRes), std::pair(300, 65535));
    EXPECT_TRUE(loaded.FileInfo.HasData);
    EXPECT_EQ(loaded.FileInfo.Caption, "Harbour");
    Load(loaded, TFile().Bytes());
    EXPECT_EQ(loaded.FileInfo.Caption, "");
}

TEST(PSDWriter, WritesNothingOfAPictureThatItRefuses) {
    // No picture, an unsupported format and one column too many: the check has to come before the
    // first byte is written.
    for (TBitmap bitmap : {TBitmap(), TBitmap(pf32bit, 1, 1), TBitmap(pf1bit, 30001, 1)}) {
        TPSDImage image;
        image.Assign(&bitmap);
        TMemoryStream stream;
        EXPECT_EQ(ErrorOf<EFileNotSaved>([&] { image.SaveToStream(stream); }), "PSD file not saved");
        EXPECT_EQ(stream.GetSize(), 0U);
    }
}

} // namespace
} // namespace folvanex
