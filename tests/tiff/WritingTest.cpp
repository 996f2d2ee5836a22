/*
 * Checks the TIFF writer at three levels: the exact bits of its Group 4 encoder, pictures and
 * metadata that are saved and loaded again, and the tag that describes extra samples. Round trips
 * go through our own reader, so they show that both sides agree, while the expected hex codes and
 * the directory lookup test the written bytes themselves.
 */
#include "imaging/tiff/Directory.h"
#include "tests/tiff/TIFFFile.h"

namespace folvanex {
namespace {

// The picture comes by value because it is turned into 1 bit here. The result is the bare code
// stream, without a TIFF header or directory.
TBytes Group4Of(TBitmap picture) {
    picture.SetPixelFormat(pf1bit);
    TTIFImage tiff;
    tiff.Compression = TTIFFCompression::Group4;
    tiff.Assign(&picture);
    return tiff.GetDataStream().TakeBytes();
}

TEST(Group4, ChoosesItsCodes) {
    TBitmap white;
    white.SetSize(1728, 2);
    // Each white row takes the single bit 1, as it matches the row above. Two 12-bit end-of-line
    // codes follow, then zeros to fill the byte: 2 + 24 = 26 bits, or 4 bytes.
    EXPECT_EQ(Group4Of(white), Hex("C0 04 00 40"));
    // Horizontal mode 001, white 0 as 00110101 and black 8 as 000101 make 17 bits before the end
    // codes.
    EXPECT_EQ(Group4Of(PictureOf({"KKKKKKKK"})), Hex("26 A2 80 08 00 80"));
    // Black that reaches the end under a white row is coded as a run, although a vertical mode would be shorter.
    EXPECT_EQ(Group4Of(PictureOf({"WWWWWWWK"})), Hex("45 1A 80 08 00 80"));
}

TEST(TIFFWriting, EveryKindComesBackInEveryCoding) {
    using enum TTIFFCompression;
    for (const TBitmap& picture : PicturesOfEveryKind()) {
        // Group 4 can hold just two levels, so pictures with more colours must still survive this
        // setting.
        for (const TTIFFCompression compression : {None, Group4, PackBits, LZW})
            EXPECT_TRUE(SamePixels(Decode<TTIFImage>(TIFFOf(picture, compression)), picture));
    }
}

TEST(TIFFWriting, KeepsTheMetadataThatItCanStore) {
    TBitmap picture = PictureOf({"R"});
    TTIFImage source;
    source.Assign(&picture);
    source.XDpi = 300;
    source.FileInfo.HasData = true;
    source.FileInfo.Caption = "A caption";
    // "ABC" with its closing zero fits into the entry's 4 bytes, while "A longer name" needs an
    // offset. "28/10" must return unreduced, and "up" is no number and cannot be stored as an
    // orientation.
    const std::pair<const char*, const char*> values[] = {
        {"Make", "ABC"}, {"Model", "A longer name"}, {"DateTime", "2024"}, {"FNumber", "28/10"}, {"Orientation", "up"}};
    for (const auto& [name, value] : values)
        source.Exif.Values.Add(name, value);

    TTIFImage loaded;
    Load(loaded, Save(source));
    // The vertical resolution was not set and comes back as 0, not as a copy of the horizontal
    // one.
    EXPECT_EQ(std::tie(loaded.XDpi, loaded.YDpi, loaded.FileInfo.Caption), std::tuple(300, 0, "A caption"));
    for (const auto& [name, value] : values)
        EXPECT_EQ(loaded.Exif.Values.GetValue(name), std::string_view(name) == "Orientation" ? "" : value);

    // The values spell an IPTC caption record: after its 5-byte head with the length 3 come the
    // letters 41 42 43.
    Load(loaded, TTIFFFile(8, 1, "00").Long(33723, {0x1C027800, 0x03414243}).Bytes());
    EXPECT_EQ(loaded.FileInfo.Caption, "ABC");
    // Loading into the same object must drop the caption of the file before. Compression 7 is
    // accepted here, but saving refuses it.
    Load(loaded, TTIFFFile(8, 1, "00").Coded(7).Bytes());
    EXPECT_FALSE(loaded.FileInfo.HasData);
    EXPECT_EQ(ErrorOf([&] { Save(loaded); }), "Unknown or unsupported Compression method");
}

/// The values of the ExtraSamples entry of a saved page, or nothing.
std::optional<std::vector<uint32_t>> ExtraSamplesIn(TBytes file) {
    TBEMemoryStream stream(std::move(file));
    for (TEntry entry : TDirectory::First(stream)->ReadEntries()) {
        if (entry.Tag != TTag::ExtraSamples)
            continue;
        // Holds for the sources that give the tag as LONG too.
        EXPECT_EQ(entry.Type, TExifType::Short);
        std::vector<uint32_t> values(entry.Count);
        // Each call reads the next value from the entry's stream.
        std::ranges::generate(values, [&entry] { return entry.ReadInteger(entry.Values); });
        return values;
    }
    return std::nullopt;
}

TEST(TIFFWriting, SaysWhatTheSamplesBeyondTheColoursHold) {
    using Values = std::vector<uint32_t>;
    // The number of values written is the samples less the colours: five RGB samples leave two, so
    // a lone 2 becomes {2, 0}. The value 0x10002 would turn into 2 if cut to 16 bits; instead the
    // whole list becomes unspecified.
    const struct {
        const char* Name;
        TTIFFFile Source;
        std::optional<Values> Written;
    } cases[] = {
        {"grey and alpha", TTIFFFile(2, 1, "10FF 2080").Samples(1, {8, 8}).Short(338, {2}), Values{2}},
        {"white is zero", TTIFFFile(2, 1, "10FF 2080").Samples(0, {8, 8}).Short(338, {1}), Values{1}},
        {"RGB and alpha", TTIFFFile(1, 1, "102030 FF").Samples(2, {8, 8, 8, 8}).Short(338, {1}), Values{1}},
        {"16-bit RGB and alpha", TTIFFFile(1, 1, "1000 2000 3000 FFFF").Samples(2, {16, 16, 16, 16}).Short(338, {2}),
         Values{2}},
        {"CMYK and two more", TTIFFFile(1, 1, "00FF00FF 0102").Samples(5, {8, 8, 8, 8, 8, 8}).Short(338, {0, 2}),
         Values{0, 2}},
        // What the file leaves unsaid is unspecified, and what it says too much is dropped.
        {"no tag", TTIFFFile(2, 1, "10FF 2080").Samples(1, {8, 8}), Values{0}},
        {"too few values", TTIFFFile(1, 1, "102030 FF 01").Samples(2, {8, 8, 8, 8, 8}).Short(338, {2}), Values{2, 0}},
        {"too many values", TTIFFFile(1, 1, "102030 FF").Samples(2, {8, 8, 8, 8}).Short(338, {2, 1, 1}), Values{2}},
        {"values as LONG", TTIFFFile(1, 1, "102030 FF").Samples(2, {8, 8, 8, 8}).Long(338, {2}), Values{2}},
        {"values too large", TTIFFFile(1, 1, "102030 FF 01").Samples(2, {8, 8, 8, 8, 8}).Long(338, {2, 0x10002}),
         Values{0, 0}},
        {"no extra samples", TTIFFFile(1, 1, "102030").Samples(2, {8, 8, 8}).Short(338, {2}), std::nullopt},
        {"grey alone", TTIFFFile(2, 1, "10FF").Samples(1, {8}).Short(338, {2}), std::nullopt},
    };
    for (const auto& test : cases) {
        TTIFImage tiff;
        Load(tiff, test.Source.Bytes());
        const TBytes saved = Save(tiff);
        EXPECT_EQ(ExtraSamplesIn(saved), test.Written) << test.Name;
        // The description of the extra samples must not change how the colours are read.
        EXPECT_TRUE(SamePixels(Decode<TTIFImage>(saved), Decode<TTIFImage>(test.Source.Bytes()))) << test.Name;
    }
}

} // namespace
} // namespace folvanex
