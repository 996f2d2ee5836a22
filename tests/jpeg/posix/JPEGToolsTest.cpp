/*
 * Checks the JPEG code against outside programs: cjpeg and convert make the input, djpeg gives
 * reference pixels, Poppler, qpdf and MuPDF read the PDFs, and exiftool reads and writes metadata.
 * Shell commands take a file named in and leave their result in out. Variants that the encoders
 * are not asked for are made by patching single bytes at offsets counted from a marker. The tests
 * need these programs installed.
 */
#include "tests/jpeg/JPEGFiles.h"
#include "tests/support/posix/PDFTools.h"

namespace folvanex {
namespace {

// Neither 53 nor 37 is a multiple of 8, so the picture ends in partly filled blocks on the right
// and at the bottom.
TBytes MakeFile(const std::string& command) {
    return Convert(ToPPM(TestPicture(pf24bit, 53, 37)), command);
}

/// Made by a scan script, with the sampling of the first two components in the frame `marker` changed to 3x1 and 2x1.
TBytes FractionallySampled(const std::string& scans, uint8_t marker) {
    const TBytes file = MakeFile("printf '" + scans + "' >scans && cjpeg -scans scans in >out");
    const size_t frame = FindMarker(file, marker);
    // From the frame marker: 2 marker bytes, 2 of length, 1 of precision, 4 of size and 1
    // component count put the first component at 10 and its sampling at 11. Components take 3
    // bytes, so the next sampling is at 14. Widths of 3 and 2 have no whole ratio.
    return Spliced(Spliced(file, frame + 11, 1, Hex("31")), frame + 14, 1, Hex("21"));
}

// Cuts out the first segment with this marker, which must be present. The length word counts
// itself but not the marker, hence the extra 2.
TBytes WithoutSegment(TByteSpan file, uint8_t marker) {
    const size_t start = FindMarker(file, marker);
    return Spliced(file, start, 2 + TByteReader(file, TByteOrder::BigEndian).At(start + 2).ReadWord(), {});
}

struct TKind {
    const char* Name;
    TBytes File;
    // Whether the PDF holds the file byte for byte when source compression is on.
    bool PassesThrough;
};

std::vector<TKind> EveryKind() {
    const TBytes plain = MakeFile("cjpeg in >out");
    const TBytes rgb = MakeFile("cjpeg -rgb in >out");
    // Each turn removes the first Huffman table segment still left, so four turns take out the two
    // DC and two AC tables of a colour file.
    TBytes videoFrame = plain;
    for (int table = 0; table < 4; ++table)
        videoFrame = WithoutSegment(videoFrame, 0xC4);
    const TBytes ycck = MakeFile("convert in -colorspace CMYK jpg:out");
    // Without its Adobe marker (0xEE) the RGB file is known as RGB just by its component names.
    // The JFIF case copies bytes 2 to 19 of the plain file, its JFIF segment, in front of that
    // marker, so the two disagree about the colour space. Byte 15 of the Adobe marker is the
    // colour transform; 0 turns YCCK into CMYK.
    return {
        {"colour", plain, true},
        {"grey", MakeFile("cjpeg -grayscale in >out"), true},
        {"progressive", MakeFile("cjpeg -progressive -sample 1x1 -restart 1 in >out"), true},
        {"progressive with a restart marker after every unit", MakeFile("cjpeg -progressive -restart 1B in >out"),
         true},
        {"a scan for each component", MakeFile("printf '0;1;2;' >scans && cjpeg -scans scans in >out"), true},
        {"RGB", rgb, true},
        {"RGB only by its components' names", WithoutSegment(rgb, 0xEE), false},
        {"JFIF against an Adobe marker", Spliced(rgb, 2, 0, TByteSpan(plain).subspan(2, 18)), false},
        {"no Huffman tables", videoFrame, false},
        {"arithmetic", MakeFile("cjpeg -arithmetic in >out"), false},
        {"YCCK", ycck, false},
        {"CMYK", Spliced(ycck, FindMarker(ycck, 0xEE) + 15, 1, Hex("00")), false},
    };
}

TEST(JPEGTools, EveryKindShowsTheReferencePixelsInThePDF) {
    for (const TKind& kind : EveryKind()) {
        // djpeg writes grey files as PGM; ppmtoppm makes them PPM, so FromPPM gets one format.
        const TBitmap expected = FromPPM(Convert(kind.File, "djpeg -dct float in | ppmtoppm >out"));
        for (const bool useSource : {true, false}) {
            TFolvane engine;
            engine.UseSourceCompression = useSource;
            EXPECT_EQ(Import(engine, kind.File).Data == kind.File, useSource && kind.PassesThrough) << kind.Name;
            EXPECT_TRUE(SamePixels(PixelsInPDF(engine, kind.File, TPDFReader::Poppler), expected, 3)) << kind.Name;
        }
    }
}

/// What qpdf and MuPDF say as they decode the document's images: nothing if all is well.
std::string DecodingComplaints(std::string_view pdf) {
    // qpdf can fail without a word, so its exit status is echoed into the result. The semicolon
    // lets mutool run even then, and 2>&1 collects the error output of both.
    const TTempFolder folder;
    folder.Write("in.pdf", AsBytes(pdf));
    // Debian's MuPDF has no colour management, and would say so on every run.
    return RunTool(folder, R"(
        { qpdf --decode-level=all in.pdf out.pdf || echo "qpdf: exit status $?"; mutool draw -q -N -o page.png in.pdf; } 2>&1)");
}

TEST(JPEGTools, DamagedFilesAreRefusedOrStoredSoThatReadersDecodeThem) {
    const TBytes progressive = MakeFile("cjpeg -progressive in >out");
    // The first table segment behind the first scan, and then the scan that uses it. Searching on
    // from there keeps the headers at the start of the file out of the way.
    const size_t laterTable = FindMarker(progressive, 0xC4, FindMarker(progressive, 0xDA));
    const size_t secondScan = FindMarker(progressive, 0xDA, laterTable);
    const TBytes restarts = MakeFile("cjpeg -restart 1B in >out");
    // A cut at 9 leaves 4 of the table's 16 code counts. In a scan header with one component, byte
    // 9 holds the successive approximation: B3 claims a step from bit 11 to bit 3, though steps go
    // down by one, and 10 refines coefficients that had no first pass.
    const struct {
        const char* Name;
        TBytes File;
    } cases[] = {
        {"cut short in a later Huffman table", ToBytes(TByteSpan(progressive).first(laterTable + 9))},
        {"invalid progressive parameters", Spliced(progressive, secondScan + 9, 1, Hex("B3"))},
        {"a refinement out of sequence", Spliced(progressive, secondScan + 9, 1, Hex("10"))},
        {"restart markers out of order", Spliced(restarts, FindMarker(restarts, 0xD1) + 1, 1, Hex("D5"))},
        {"fractional sampling in sequential scans of one component", FractionallySampled("0;1;2;", 0xC0)},
        {"fractional sampling in progressive scans of one component",
         FractionallySampled("0:0-0,0,0;1:0-0,0,0;2:0-0,0,0;0:1-63,0,0;1:1-63,0,0;2:1-63,0,0;", 0xC2)},
    };
    for (const auto& test : cases) {
        TFolvane engine;
        const std::string error = ErrorOf([&] { AddPageForImage(engine, engine.AddImageBytes(test.File)); });
        // Refusing the file is as good as repairing it. If it is accepted, the stored data must
        // differ from the input and both readers must decode it without complaint.
        if (error != "no error") {
            EXPECT_TRUE(error.starts_with("JPEG error #")) << test.Name;
            continue;
        }
        EXPECT_NE(dynamic_cast<const TPDFImageRes&>(*engine.GetResource(1)).Data, test.File) << test.Name;
        EXPECT_EQ(DecodingComplaints(PDFOf(engine)), "") << test.Name;
    }
}

TEST(JPEGTools, CMYKStays24BitAndCannotBecomeGrey) {
    const TScopedScreenDepth screen(8);
    TJPEGImageExtra jpeg;
    Load(jpeg, MakeFile("convert -size 8x8 xc:cyan -colorspace CMYK -quality 100 jpg:out"));
    EXPECT_EQ(jpeg.DecodeBitmap().GetPixelFormat(), pf24bit);
    EXPECT_TRUE(SamePixels(TBitmap(pf1bit, 8, 8, {MakeColor(0, 255, 255)}), jpeg.DecodeBitmap(), 1));
    // Drops the decoded bitmap, so that the next call has to decode again with grey asked for.
    jpeg.FreeBitmap();
    jpeg.SetGrayscale(true);
    EXPECT_THROW(jpeg.DecodeBitmap(), EJPEG);
}

TEST(JPEGTools, EncodedImagesShowInThePDF) {
    TFolvane engine;
    engine.SetCompressionRGB(cfJPEG);
    engine.SetCompressionGray(cfJPEG);
    // The same picture in colour and in grey, to go through both compression settings.
    TBitmap gray = SmoothPicture();
    gray.SetPixelFormat(pf8bit);
    for (TBitmap picture : {SmoothPicture(), gray})
        EXPECT_TRUE(SamePixels(PixelsInPDF(engine, Save(picture)), picture, 6));
    EXPECT_TRUE(PassesQPDF(PDFOf(engine)));
}

/// Long enough for two chunks, with just the header fields that exiftool checks.
TBytes TestProfile() {
    TBytes profile(100000, 7);
    // The first field is the profile's size, 0x000186A0 = 100000, and must change along with the
    // vector's.
    std::ranges::copy(Hex("000186A0 00000000 02100000 6D6E7472 52474220 58595A20"), profile.begin());
    return profile;
}

TEST(JPEGTools, ExiftoolReadsOurMetadata) {
    TJPEGImageExtra jpeg;
    Load(jpeg, Encode());
    jpeg.SetXDensity(150);
    jpeg.Exif.Values.Add("Artist", "Ren\xE9");
    jpeg.Exif.Values.Add("ExposureBiasValue", "-1/2");
    // Degrees, minutes and seconds: 51 + 30/60 is the 51.5 expected below.
    jpeg.Exif.Values.Add("GPSLatitude", "51/1,30/1,0/1");
    jpeg.FileInfo.HasData = jpeg.FileInfo.Copyrighted = true;
    jpeg.FileInfo.Keywords = {"one", "three"};
    // Days since 30 December 1899, which makes this 4 July 2003.
    jpeg.FileInfo.DateCreated = 37806;
    jpeg.FileInfo.ImageURL = "a.b";
    jpeg.ICCEnabled = true;
    jpeg.ICCProfile.ProfileData = TestProfile();

    const TBytes file = Save(jpeg);
    EXPECT_EQ(AsText(Convert(file, "exiftool -n -T -JFIF:XResolution -Artist -ExposureCompensation -GPS:GPSLatitude "
                                   "-Keywords -DateCreated -URL -CopyrightFlag in >out")),
              "150\tRen\xC3\xA9\t-0.5\t51.5\tone, three\t2003:07:04\ta.b\t1\n");
    EXPECT_TRUE(Convert(file, "exiftool -q -q -b -ICC_Profile in >out") == TestProfile());
}

TEST(JPEGTools, WeReadExiftoolsMetadata) {
    const TTempFolder folder;
    folder.Write("in.jpg", Encode());
    folder.Write("profile", TestProfile());
    // The character set puts a dataset of another record in front of the city, and the XMP title
    // adds an APP1 segment that is not Exif. The inner quotes keep the shell from taking "<" as a
    // redirection.
    RunTool(folder, "exiftool -n -Model=ABCDE -FNumber=2.5 -GPSLongitude=7.5 -IPTC:CodedCharacterSet=abc "
                    "-IPTC:City=Bath -IPTC:TimeCreated=18:00:00+01:00 -IPTC:Urgency=4 -XMP:Title=other "
                    "'-ICC_Profile<=profile' in.jpg");
    TJPEGImageExtra jpeg;
    jpeg.ICCEnabled = true;
    Load(jpeg, folder.Read("in.jpg"));
    EXPECT_EQ(jpeg.Exif.Values.GetValue("Model"), "ABCDE");
    EXPECT_EQ(jpeg.Exif.Values.GetValue("FNumber"), "5/2");
    EXPECT_EQ(jpeg.Exif.Values.GetValue("GPSLongitude"), "7/1,30/1,0/1");
    EXPECT_EQ(jpeg.FileInfo.City, "Bath");
    // 18/24 of a day; the time zone is not applied.
    EXPECT_EQ(jpeg.FileInfo.TimeCreated, 0.75);
    EXPECT_EQ(jpeg.FileInfo.Urgency, 4);
    EXPECT_TRUE(jpeg.ICCProfile.ProfileData == TestProfile());
}

} // namespace
} // namespace folvanex
