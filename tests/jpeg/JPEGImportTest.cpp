/*
 * Decides the fate of JPEG files added to a PDF: embedded byte for byte, decoded and stored with
 * ZIP, or refused. OutcomeOf sorts a file into these three, and most tests take a valid file from
 * Encode, change a few bytes at a computed offset and state the outcome. Settings, header fields,
 * damage between scans and the memory that decoding would take are covered in turn, and finally
 * the engine's own JPEG output.
 */
#include "tests/jpeg/JPEGFiles.h"
#include "tests/support/Documents.h"

namespace folvanex {
namespace {

TEST(JPEGImport, PassesDataThroughIfTheirSettingOrTheSourceSwitchSaysSo) {
    const struct {
        bool IsGray;
        bool UseSource;
        TxCompressFormat RGB, Gray;
        bool Passes;
    } cases[] = {
        {false, true, cfZIP, cfZIP, true},  {true, true, cfZIP, cfZIP, true},     {false, false, cfJPEG, cfZIP, true},
        {true, false, cfZIP, cfJPEG, true}, {false, false, cfZIP, cfJPEG, false}, {true, false, cfJPEG, cfZIP, false},
    };
    // UseSource passes data through whatever the settings say. Without it, the setting of the
    // picture's own class counts: a colour file with RGB at ZIP is recoded even if Gray is JPEG.
    for (const auto& test : cases) {
        TFolvane engine;
        engine.UseSourceCompression = test.UseSource;
        engine.SetCompressionRGB(test.RGB);
        engine.SetCompressionGray(test.Gray);
        // Progressive data of quality 60 cannot be confused with the engine's own output, which is
        // baseline of quality 90, so equal bytes prove that the file was passed on untouched.
        const TBytes file = Encode(SmoothPicture(), {.Quality = 60, .Grayscale = test.IsGray, .Progressive = true});
        const TPDFImageRes& image = Import(engine, file);
        EXPECT_EQ(image.Filter, test.Passes ? cfJPEG : cfZIP) << &test - cases;
        EXPECT_EQ(image.Data == file, test.Passes) << &test - cases;
        // Grey data that pass through stay a grey image, but once decoded they are stored with a
        // palette and count as indexed.
        EXPECT_EQ(test.Passes ? image.Gray : image.Indexed, test.IsGray) << &test - cases;
    }
}

TEST(JPEGImport, TakesSizeAndResolutionFromTheHeader) {
    TFolvane engine;
    EXPECT_EQ(Import(engine, Encode()).YDpi, 72U);
    // Offset 13 is the density unit of the JFIF segment, followed by two bytes each for the
    // horizontal and vertical density. Unit 1 is dots per inch and 0x0096 is 150; the vertical 0
    // takes over the horizontal value.
    const TPDFImageRes& image = Import(engine, Spliced(Encode(), 13, 5, Hex("01 0096 0000")));
    EXPECT_EQ((std::vector{image.Width, image.Height, image.XDpi, image.YDpi}),
              (std::vector<uint32_t>{48, 32, 150, 150}));
}

TEST(JPEGImport, RefusesDataThatNoReaderCouldShow) {
    const TBytes file = Encode();
    // From the marker on, the precision is at 4, and the first component's sampling and table
    // number are at 11 and 12. Sampling 0x31 beside 0x21 gives a ratio of 3 to 2. Sampling 0x44
    // means 16 blocks plus one for each other component, 18 in a unit where the standard allows
    // 10.
    const size_t frame = FindMarker(file, 0xC0);
    const std::pair<const char*, TBytes> cases[] = {
        {"no image", Hex("FFD8 FFD9")},
        {"12 bits", Spliced(file, frame + 4, 1, Hex("0C"))},
        {"fractional sampling", Spliced(file, frame + 11, 4, Hex("31 00 02 21"))},
        {"too many blocks in a unit", Spliced(file, frame + 11, 1, Hex("44"))},
        {"no quantisation table", Spliced(file, frame + 12, 1, Hex("FF"))},
    };
    for (const auto& [name, data] : cases)
        EXPECT_TRUE(ImportError(data).starts_with("JPEG error #")) << name;
}

/// What becomes of data that libjpeg reads with an error, with a warning, or without a complaint.
enum class TOutcome : uint8_t { Refused, Recoded, PassedThrough };

TOutcome OutcomeOf(TByteSpan file) {
    TFolvane engine;
    // The file is added once to see whether that fails and again to get at the resource. What is
    // neither refused nor passed on must have been decoded and stored with ZIP.
    if (ErrorOf([&] { engine.AddImageBytes(file); }).starts_with("JPEG error #"))
        return TOutcome::Refused;
    const TPDFImageRes& image = Import(engine, file);
    if (image.Filter == cfJPEG && image.Data == ToBytes(file))
        return TOutcome::PassedThrough;
    EXPECT_EQ(image.Filter, cfZIP);
    return TOutcome::Recoded;
}

TEST(JPEGImport, PassesThroughOnlyWhatLibjpegReadsUpToTheEndWithoutAComplaint) {
    const TBytes baseline = Encode();
    const size_t scan = FindMarker(baseline, 0xDA);
    // The standard table of luminance DC differences: codes of 2 to 9 bits, for the values 0 to 11.
    const size_t dcCounts = FindMarker(baseline, 0xC4) + 5;
    // Marker, length and table number take 5 bytes, then come 16 counts, one for each code length,
    // and then the values. The value at 11 is the largest difference size, 11 bits, so putting
    // 0x10 there asks for 16.
    const size_t dcValues = dcCounts + 16;
    const size_t end = baseline.size() - 2;
    const TBytes progressive = Encode(SmoothPicture(), {.Progressive = true});
    const size_t frame = FindMarker(progressive, 0xC2);
    const size_t firstScan = FindMarker(progressive, 0xDA);
    // Each search starts where the one before ended, because tables and scans come in turn in a
    // progressive file and a search from the start would find the first of each.
    const size_t laterTable = FindMarker(progressive, 0xC4, firstScan);
    // This scan has one component, so its band is at 7 and 8 and its bit positions at 9. The
    // baseline scan has three components, which moves the end of its band to 12.
    const size_t secondScan = FindMarker(progressive, 0xDA, laterTable);
    // For the table with two codes of one bit, the counts 0, 1, 5 become 2, 1, 3. The sum stays 6,
    // so the segment's length still fits, but two one-bit codes use up the whole code space and
    // leave no room for longer ones.
    const struct {
        const char* Name;
        TBytes File;
        TOutcome Outcome;
    } cases[] = {
        {"fill bytes and a comment between the scans, and bytes behind the end",
         Spliced(Spliced(progressive, secondScan, 0, Hex("FFFF FFFE 0003 41")), progressive.size(), 0, Hex("00 FFD9")),
         TOutcome::PassedThrough},
        {"cut short in a Huffman table between the scans", ToBytes(TByteSpan(progressive).first(laterTable + 9)),
         TOutcome::Refused},
        {"a Huffman table between the scans that counts more codes than its segment holds",
         Spliced(progressive, laterTable + 5, 1, Hex("02")), TOutcome::Refused},
        {"a Huffman table with two codes of one bit and as many codes as before",
         Spliced(baseline, dcCounts, 3, Hex("02 01 03")), TOutcome::Refused},
        {"a DC difference of 16 bits", Spliced(baseline, dcValues + 11, 1, Hex("10")), TOutcome::Refused},
        {"a Huffman table without codes in place of one that the scan uses",
         Spliced(baseline, scan, 0, Hex("FFC4 0013 00 00000000 00000000 00000000 00000000")), TOutcome::Recoded},
        {"invalid progressive parameters in a later scan", Spliced(progressive, secondScan + 9, 1, Hex("B3")),
         TOutcome::Refused},
        {"an unknown marker between the scans", Spliced(progressive, secondScan, 0, Hex("FFF0 0002")),
         TOutcome::Refused},
        {"a second frame between the scans",
         Spliced(progressive, secondScan, 0, TByteSpan(progressive).subspan(frame, 19)), TOutcome::Refused},
        {"a refinement out of sequence", Spliced(progressive, secondScan + 9, 1, Hex("10")), TOutcome::Recoded},
        {"a scan for part of a sequential frame's band", Spliced(baseline, scan + 12, 1, Hex("3E")), TOutcome::Recoded},
        {"stray bytes in front of a marker", Spliced(baseline, scan, 0, Hex("00 00")), TOutcome::Recoded},
        {"restart intervals without their markers", Spliced(baseline, scan, 0, Hex("FFDD 0004 0001")),
         TOutcome::Recoded},
        {"cut short in the coded data", ToBytes(TByteSpan(baseline).first(end - 20)), TOutcome::Recoded},
    };
    for (const auto& test : cases)
        EXPECT_EQ(OutcomeOf(test.File), test.Outcome) << test.Name;
}

TEST(JPEGImport, PassesDataInSeveralScansThroughOnlyIfWeCouldDecodeThem) {
    // Held whole, a grey picture takes 2 bytes a pixel and its bitmap 1. One sampled 4x2, 1x1, 1x1 takes 2.5 bytes,
    // and its bitmap 3.
    const TBytes gray = Encode(SmoothPicture(8, 8), {.Grayscale = true, .Progressive = true});
    const TBytes color = Encode(SmoothPicture(16, 16), {.Progressive = true});
    // Sampling 4x2 beside 1x1 twice gives 1 + 1/8 + 1/8 = 1.25 coefficients a pixel, 2 bytes each.
    const TBytes wide = Spliced(color, FindMarker(color, 0xC2) + 11, 1, Hex("42"));
    const TBytes baseline = Encode(SmoothPicture(8, 8), {.Grayscale = true});
    // Coefficients and bitmap are limited separately, not by their sum. Grey at 23000 needs 1058
    // MB of coefficients and passes, at 23200 it needs 1076 MB and fails. The sampled picture at
    // 18000 needs 810 and 972 MB and passes although the sum is larger; at 19500 its bitmap takes
    // 1141 MB. Baseline data in a single scan pass even at 65500, since they need not be held
    // whole.
    const struct {
        TBytes File;
        bool PassesThrough;
    } cases[] = {
        {Squared(gray, 0xC2, 23000), true},  {Squared(gray, 0xC2, 23200), false},    {Squared(wide, 0xC2, 18000), true},
        {Squared(wide, 0xC2, 19500), false}, {Squared(baseline, 0xC0, 65500), true},
    };
    for (const auto& test : cases) {
        TFolvane engine;
        const std::string error = ErrorOf([&] { engine.AddImageBytes(test.File); });
        EXPECT_EQ(error, test.PassesThrough ? "no error" : "Out of memory") << &test - cases;
        if (test.PassesThrough) {
            EXPECT_EQ(dynamic_cast<const TPDFImageRes&>(*engine.GetResource(1)).Data, test.File) << &test - cases;
        }
    }
}

TEST(JPEGImport, TheEncoderWritesBaselineDataOfQuality90) {
    TFolvane engine;
    engine.SetCompressionRGB(cfJPEG);
    engine.SetCompressionGray(cfJPEG);
    // One colour picture and one with a palette of 16 greys, so that both settings are used and
    // the grey one is encoded with a single component.
    for (TBitmap picture : {SmoothPicture(), TestPicture(pf4bit, 9, 9, GrayRamp(16))}) {
        const TPDFImageRes& image = Import(engine, Save(picture));
        EXPECT_EQ(image.Gray, IsGrayPalette(picture));
        // Equal bytes, not just similar pixels: the engine has to use the same encoder with
        // quality 90 and without progressive scans.
        EXPECT_EQ(image.Data, Encode(picture, {.Quality = 90, .Grayscale = image.Gray}));
    }
}

} // namespace
} // namespace folvanex
