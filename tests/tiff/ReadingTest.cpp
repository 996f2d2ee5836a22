/*
 * Feeds hand-made TIFF files to the reader and checks pixels, error texts, resolution, page
 * counting and pass-through of fax data. Most cases start from a valid small file and change one
 * or a few tags, so that a failure points to one rule. The page tests also cut files short byte by
 * byte. Compressed strips are written out as hex, which makes them independent of our own
 * encoders.
 */
#include "tests/tiff/TIFFFile.h"

namespace folvanex {
namespace {

using File = TTIFFFile;

// Splits the bytes into two strips that lie back to back from offset 8. The rows per strip are
// rounded up, so 4 rows give 2 and 2. `firstSize` may be more or less than the rows need, which
// yields padded or short strips.
File TwoStrips(uint32_t width, uint32_t height, std::string_view bytes, uint32_t firstSize) {
    File file(width, height, bytes);
    const auto size = static_cast<uint32_t>(file.Strips.size());
    return file.Short(278, {(height + 1) / 2}).Short(273, {8, 8 + firstSize}).Short(279, {firstSize, size - firstSize});
}

// Rows that a strip lacks come out white: in "short bilevel strip" the one byte 80 gives "WK", and
// the second row becomes "WW". Samples of 16 bits keep their high byte, so 00FE is 0. In "CMYK and
// more", PackBits expands to 1 + 5 + 1 + 3 = 10 bytes, two pixels of five samples, the fifth
// ignored. The LZW strip yields 1 + 2 + 3 = 6 bytes for a row of 5, and the surplus is dropped.
TEST(TIFFReading, DecodesHandMadeStrips) {
    // Sixteen reds, then sixteen greens, then sixteen blues. Entry 1 is red and entry 2 green,
    // with 255 as the full level where TIFF normally has 65535; the reader must not scale such a
    // map down to black.
    std::vector<uint32_t> eightBitMap(48);
    eightBitMap[1] = eightBitMap[16 + 2] = 255;
    const struct {
        const char* Name;
        File Source;
        TBitmap Picture;
    } cases[] = {
        {"no photometric tag", File(3, 1, "40").Without(262), PictureOf({"WKW"})},
        {"reversed bits", File(3, 1, "01").Short(266, {2}), PictureOf({"WKK"})},
        {"unknown fill order", File(3, 1, "80").Short(266, {3}), PictureOf({"WKK"})},
        {"padded bilevel strip", TwoStrips(2, 2, "80EEEE 40", 3), PictureOf({"WK", "KW"})},
        {"short bilevel strip", TwoStrips(2, 4, "80 0040", 1), PictureOf({"WK", "WW", "KK", "KW"})},
        {"padded RGB strip", TwoStrips(1, 2, "FF0000EE 0000FF", 4).Samples(2, {8, 8, 8}), PictureOf({"R", "B"})},
        {"16 bits", File(1, 1, "FF01 00FE FF02").Samples(2, {16, 16, 16}), PictureOf({"M"})},
        {"white is zero, with alpha", File(2, 1, "0011 FF22").Samples(0, {8, 8}), PictureOf({"WK"})},
        {"8-bit colour map", File(3, 1, "1200").Samples(3, {4}).Short(320, eightBitMap), PictureOf({"RGK"})},
        {"CMYK and more", File(2, 1, "00FF FC00 00FF 02000000").Samples(5, {8, 8, 8, 8, 8}).Coded(32773),
         PictureOf({"CM"})},
        // The codes 255, 258 and 259, with no clear code in front: each refers to the string that it defines.
        {"LZW", File(5, 1, "7F C0 A0 60").Samples(1, {8}).Coded(5), PictureOf({"WWWWW"})},
        // White 1, black 2; then white 0, black 3.
        {"modified Huffman", File(3, 2, "1F 3580").Short(262, {0}).Coded(2), PictureOf({"WKK", "KKK"})},
        {"modified Huffman, inverted", File(3, 1, "1F").Coded(2), PictureOf({"KWW"})},
        {"Group 3 with and without line ends", File(3, 2, "00 01 1F 1F").Short(262, {0}).Coded(3),
         PictureOf({"WKK", "WKK"})},
        {"Group 3 that breaks off", TwoStrips(3, 4, "1F 1F1F", 1).Short(262, {0}).Coded(3),
         PictureOf({"WKK", "WWW", "WKK", "WKK"})},
        {"Group 4 without an end", File(8, 2, "26A2E0").Coded(4), PictureOf({"WWWWWWWW", "WWWWWWWW"})},
    };
    for (const auto& each : cases)
        EXPECT_TRUE(SamePixels(Decode<TTIFImage>(each.Source.Bytes()), each.Picture)) << each.Name;
}

TEST(TIFFReading, RefusesWithTheReason) {
    // One byte for each of the two rows.
    const auto plain = [] { return File(8, 2, "00 00"); };
    // Four bytes fill this picture when it is not compressed.
    const auto gray = [](std::string_view strip) { return File(2, 2, strip).Samples(1, {8}); };
    // Claims 8.1 billion pixels, more than 32 bits can count, with two bytes of data behind them.
    const auto huge = [](uint32_t compression) { return File(90000, 90000, "FFFF").Coded(compression); };
    const char* const counts = "TIFF file has errors in strip counts";
    const char* const corrupted = "TIFF file image data corrupted";
    const char* const unsupported = "TIFF file has unknown or unsupported format";
    const char* const coding = "Unknown or unsupported Compression method";
    // The 5000 strips all claim the same 4000 bytes, 20 million in total from a tiny file. FC 00
    // unpacks to 5 bytes where 4 fit. The LZW strip 00 40 C0 holds code 0 and then 259, before 258
    // is defined. The Group 4 strip 80 08 00 80 ends its block after one row of two, and 60 is a
    // vertical mode that puts a change at column 9 of 8.
    const std::pair<File, const char*> cases[] = {
        {plain().Without(257), "TIFF file has missing image Width/Height"},
        {gray("").Without(262), "TIFF file has missing PhotometricInterpretation data"},
        {plain().Without(273), "TIFF file has missing StripOffsets data"},
        {plain().Without(279), "TIFF file has missing StripByteCounts data"},
        {plain().Long(259, {1}), "Error in TIFF file Compression data"},
        {plain().Short(258, {}), "Error in TIFF file BitsPerSample data"},
        {plain().Short(296, {4}), "Error in TIFF file ResolutionUnit data"},
        {plain().Short(278, {0}), counts},
        {plain().Short(278, {1}), counts},
        {plain().Short(279, {1, 1}), counts},
        {File(8, 5000, std::string(8000, '0'))
             .Short(278, {1})
             .Short(273, std::vector(5000, 8U))
             .Short(279, std::vector(5000, 4000U)),
         counts},
        {plain().Short(277, {2}), "TIFF file error in bilevel image data"},
        {plain().Samples(1, {8, 8, 8}), "TIFF file error in grayscale image data"},
        {plain().Samples(2, {16, 16, 16}).Coded(5), "TIFF file error in RGB image data"},
        {plain().Samples(3, {8}), "TIFF file error in palette image data"},
        {plain().Samples(3, {1}).Short(320, std::vector(6, 0U)), "TIFF file colour depth not supported"},
        {plain().Samples(5, {8, 8, 8, 8}).Short(332, {2}), "TIFF file Separated image format not supported"},
        {plain().Short(262, {6}), "TIFF file YCbCr format not supported"},
        {plain().Short(262, {4}), "TIFF file PhotometricInterpretation value not supported"},
        {plain().Samples(1, {2}), unsupported},
        {plain().Samples(1, {4, 4}), unsupported},
        {plain().Samples(2, {8, 8, 8}).Short(284, {2}), unsupported},
        {plain().Coded(6), "JPEG Compression not supported"},
        {plain().Coded(8), coding},
        {plain().Coded(3).Long(292, {1}), coding},
        {gray("00").Coded(4), coding},
        {gray("0000000000"), "TIFF file checksum error"},
        {gray("00000000").Long(273, {0xFFFFFFF0}), "Stream read error"},
        {gray("FC 00").Coded(32773), corrupted},
        {gray("00 00").Coded(5), corrupted},
        {gray("00 40 C0 00 00").Coded(5), corrupted},
        {plain().Coded(2), corrupted},
        {File(8, 2, "80 08 00 80").Coded(4), corrupted},
        {File(8, 1, "60").Coded(4), corrupted},
        {huge(1), corrupted},
        {huge(3), corrupted},
        {huge(4), corrupted},
        {huge(5), corrupted},
        {File(0, 1, ""), "File is not a supported image format"},
    };
    int row = 0;
    for (const auto& [file, message] : cases)
        EXPECT_EQ(ImportError(file.Bytes()), message) << "row " << row++;
    // The little-endian mark is right, but the number after it is 43 instead of 42.
    EXPECT_EQ(ImportError(Hex("4949 2B00")), "File is not TIFF format");
}

TEST(TIFFReading, ConvertsTheResolution) {
    // Unit, numerator, denominator, expected dpi. 599 / 2 = 299.5 rounds up to 300, and 118.11 per
    // centimetre times 2.54 is 299.9994. Without an absolute unit, or with a zero denominator, the
    // result is 72.
    const std::array<uint32_t, 4> cases[] = {{2, 599, 2, 300}, {3, 11811, 100, 300}, {1, 300, 1, 72}, {2, 300, 0, 72}};
    for (const auto& [unit, numerator, denominator, dpi] : cases) {
        TFolvane engine;
        const TPDFImageRes& image =
            Import(engine, File(8, 1, "00").Short(296, {unit}).Set(282, 5, {numerator, denominator}).Bytes());
        // The file gives just the horizontal resolution, so the vertical one must follow it.
        EXPECT_EQ(std::tie(image.XDpi, image.YDpi), std::tie(dpi, dpi));
    }
}

TEST(TIFFPages, EachDirectoryCountsOnce) {
    const File page(8, 1, "00");
    // The directory starts at 9, behind the 8-byte header and one strip byte. A next link of 9
    // therefore points back to the same directory and must not count again, while 5000 lies beyond
    // the file.
    const std::pair<TBytes, int> cases[] = {{page.Bytes(), 1},
                                            {page.Bytes(9), 1},
                                            {page.Bytes(5000), 0},
                                            {File(page).Set(279, 1, {1}).Bytes(), 1},
                                            {File(page).Set(279, 1, {1}).Bytes(8), 0}};
    for (const auto& [file, count] : cases) {
        TBEMemoryStream stream(file);
        EXPECT_EQ(TIFFImageCount(stream), count);
    }
    TTIFImage tiff;
    // A link that loops must not let the reader go round until it reaches this number.
    tiff.ImageNumber = INT32_MAX;
    for (const uint32_t next : {0, 9, 5000})
        EXPECT_EQ(ErrorOf([&] { Load(tiff, page.Bytes(next)); }), "TIFF file error - cannot find requested page");
    TBEMemoryStream text(ToBytes(AsBytes("It is text")));
    EXPECT_EQ(ErrorOf([&] { TIFFImageCount(text); }), "Data is not in TIFF format");
}

/// The file without its last `cut` bytes; with two pages, a copy of its directory is appended as the second first.
TBytes CutPages(const File& file, int pageCount, size_t cut) {
    // For two pages the link holds the file's present size, which is where the second directory
    // will be appended.
    TBytes bytes = file.Bytes(pageCount == 1 ? 0 : static_cast<uint32_t>(file.Bytes().size()));
    if (pageCount == 2) {
        const size_t directory = TByteReader(bytes, TByteOrder::BigEndian).At(4).ReadLongWord();
        bytes.insert(bytes.end(), bytes.begin() + directory, bytes.end() - 4);
        // The new bytes are zero, so the second directory links to nothing.
        bytes.resize(bytes.size() + 4);
    }
    bytes.resize(bytes.size() - cut);
    return bytes;
}

/// Whether page `number` comes out right, or the error that the engine gives for it, which must leave no image.
std::string PageOutcome(TByteSpan file, int number) {
    TFolvane engine;
    engine.SetImageReadNumber(number);
    std::string error = ErrorOf([&] { engine.AddImageBytes(file); });
    if (error != "no error")
        return engine.Resources.Count() == 0 ? error : "left an image";
    // The import proved just that there was no error; a second load by the TIFF class shows
    // whether the right directory and pixels were used.
    TTIFImage tiff;
    tiff.ImageNumber = number;
    Load(tiff, file);
    TBitmap bitmap;
    bitmap.Assign(&tiff);
    return std::ranges::equal(bitmap.ScanLine(0), Hex("FFFEFDFCFB")) ? "right" : "wrong";
}

TEST(TIFFPages, ADirectoryThatTheFileCutsShortIsRefusedOnEveryPage) {
    // Grey levels that fall by 1 from white, through LZW and differencing; the Predictor is the directory's last entry.
    const File differenced = File(5, 1, "7F C0 A0 60").Samples(1, {8}).Coded(5).Short(317, {2});
    // Nine fields make 2 + 108 + 4 = 114 bytes, so the cuts run from 1 to 113 and leave at least
    // one byte of the last directory.
    const size_t directorySize = 2 + 12 * differenced.Fields.size() + 4;
    for (const int pageCount : {1, 2}) {
        for (size_t cut = 1; cut < directorySize; ++cut) {
            const TBytes file = CutPages(differenced, pageCount, cut);
            // The link to a next directory, behind whole entries, may be missing.
            const bool isWhole = cut <= 4;
            TBEMemoryStream stream(file);
            // Whole pages in front of a damaged directory still count.
            EXPECT_EQ(TIFFImageCount(stream), isWhole ? pageCount : pageCount - 1) << pageCount << " " << cut;
            // The extra number asks for a page behind the last. If the last directory is cut, the
            // reader fails there before it can tell that the page is missing.
            for (int number = 1; number <= pageCount + 1; ++number) {
                const char* expected = number < pageCount    ? "right"
                                       : !isWhole            ? "Stream read error"
                                       : number == pageCount ? "right"
                                                             : "TIFF file error - cannot find requested page";
                EXPECT_EQ(PageOutcome(file, number), expected) << pageCount << " " << cut << " " << number;
            }
        }
    }
    // The header points to offset 8, which is exactly the end of the file.
    TBEMemoryStream headerOnly(Hex("4D4D 002A 00000008"));
    EXPECT_EQ(TIFFImageCount(headerOnly), 0);
    EXPECT_EQ(PageOutcome(headerOnly.Bytes(), 1), "Stream read error");
}

TEST(TIFFImport, PassesOnlyPlainGroup4StripsThrough) {
    // The encoder would add an end-of-block code.
    const File fax = File(8, 1, "26A280").Short(262, {0}).Coded(4);
    const auto passes = [&fax](const File& file, bool useSource, TxCompressFormat setting) {
        TFolvane engine;
        engine.UseSourceCompression = useSource;
        engine.SetCompressionBW(setting);
        const TPDFImageRes& image = Import(engine, file.Bytes());
        // Equal bytes show that the strip was copied, since encoding it again would give a longer
        // one.
        return image.Filter == cfGroup4 && image.Data == fax.Strips;
    };
    EXPECT_TRUE(passes(fax, true, cfNone));
    EXPECT_TRUE(passes(fax, false, cfGroup4));
    EXPECT_FALSE(passes(fax, false, cfZIP));
    // The same codes with black as zero mean the inverse picture, so they cannot be copied as they
    // are.
    EXPECT_FALSE(passes(File(fax).Short(262, {1}), true, cfGroup4));
    // These are the bytes of `fax` with their bits reversed: 26 becomes 64, A2 becomes 45 and 80
    // becomes 01.
    EXPECT_FALSE(passes(File(8, 1, "644501").Short(262, {0}).Coded(4).Short(266, {2}), true, cfGroup4));
    // The strip offset lies beyond the end of the file.
    EXPECT_EQ(ImportError(File(fax).Short(273, {5000}).Bytes()), "TIFF file image data corrupted");
}

} // namespace
} // namespace folvanex
