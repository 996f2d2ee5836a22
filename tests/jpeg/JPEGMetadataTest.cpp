/*
 * Checks that Exif values, file info and an ICC profile survive Load and Save, and that density
 * and quality are worked out from the file. The helpers fill an image and return its saved bytes;
 * the tests splice hex into such bytes at fixed offsets and load them again. The picture stays in
 * the image's stream and the metadata in separate members, so a test can change one without the
 * other before saving.
 */
#include "imaging/common/MarkerSegment.h"
#include "tests/jpeg/JPEGFiles.h"

namespace folvanex {
namespace {

// Start marker 2 bytes, segment marker 2, length 2, identifier 5 and version 2 put the density
// unit at 13. The unit, two 16-bit densities and two thumbnail bytes then end the segment at 20.
constexpr size_t DensityPosition = 13;
constexpr size_t JFIFEnd = 20;

/// Metadata of all three kinds, and a picture.
void Fill(TJPEGImageExtra& jpeg, const std::string& text) {
    // Load comes first because it discards the metadata the image held before.
    Load(jpeg, Encode());
    jpeg.Exif.Values.Add("Make", text);
    jpeg.FileInfo.Caption = text;
    jpeg.FileInfo.HasData = true;
    jpeg.ICCProfile.ProfileData = ToBytes(AsBytes(text));
    jpeg.ICCEnabled = true;
}

TBytes FileWithMetadata(const std::string& text) {
    TJPEGImageExtra jpeg;
    Fill(jpeg, text);
    return Save(jpeg);
}

TBytes ProfileIn(TByteSpan file) {
    TJPEGImageExtra jpeg;
    jpeg.ICCEnabled = true;
    Load(jpeg, file);
    return jpeg.ICCProfile.ProfileData;
}

TEST(JPEGMetadata, TheExifResolutionStandsInOnlyForADensityOfOne) {
    // JFIF is the unit byte, then X and Y density. Each axis is judged alone, so 0048 and 0001
    // with an Exif value of 300 give 72 and 300. Values per centimetre are converted: 118 * 2.54 =
    // 299.7 becomes 300.
    const struct {
        const char* JFIF;
        const char* Resolution;
        const char* Unit;
        int X, Y;
    } cases[] = {
        {"01 0001 0001", "300/1", "2", 300, 300}, {"01 0001 0001", "118/1", "3", 300, 300},
        {"01 0048 0001", "300/1", "2", 72, 300},  {"00 0001 0001", "300/1", "2", 0, 0},
        {"02 001C 001C", "300/1", "2", 71, 71},   {"01 0048 0001", "300/0", "2", 0, 0},
    };
    for (const auto& test : cases) {
        TJPEGImageExtra jpeg;
        Load(jpeg, Encode());
        jpeg.Exif.Values.Add("XResolution", test.Resolution);
        jpeg.Exif.Values.Add("YResolution", test.Resolution);
        jpeg.Exif.Values.Add("ResolutionUnit", test.Unit);
        Load(jpeg, Spliced(Save(jpeg), DensityPosition, 5, Hex(test.JFIF)));
        EXPECT_EQ(jpeg.GetXDensity(), test.X) << test.JFIF << ", " << test.Resolution;
        EXPECT_EQ(jpeg.GetYDensity(), test.Y) << test.JFIF << ", " << test.Resolution;
    }
}

TEST(JPEGMetadata, EstimatesTheQuality) {
    for (const uint8_t quality : TBytes{25, 75, 90, 100}) {
        TJPEGImageExtra jpeg;
        Load(jpeg, Encode(SmoothPicture(), {.Quality = quality}));
        EXPECT_EQ(jpeg.EstimatedQuality, quality);
        EXPECT_LT(jpeg.QuantizationVariance, 5);
    }
}

TEST(JPEGMetadata, IsFoundBehindOddMarkersAndGoneWithTheNextLoad) {
    // In turn: nothing, fill bytes, stray bytes, an empty APP1, a length smaller than its own
    // field, a marker without a length, and a comment whose content looks like markers.
    for (const char* odd : {"", "FFFFFF", "1234", "FFE1 0002", "FFED 0000", "FFD0", "FFFE 0006 FFDAFFE1"}) {
        TJPEGImageExtra jpeg;
        jpeg.ICCEnabled = true;
        Load(jpeg, Spliced(FileWithMetadata("abc"), JFIFEnd, 0, Hex(odd)));
        EXPECT_EQ(jpeg.Exif.Values.GetValue("Make"), "abc") << odd;
        EXPECT_EQ(jpeg.FileInfo.Caption, "abc") << odd;
        EXPECT_EQ(jpeg.ICCProfile.GetSize(), 3U) << odd;

        Load(jpeg, Encode());
        EXPECT_TRUE(jpeg.Exif.Values.IsEmpty());
        EXPECT_FALSE(jpeg.FileInfo.HasData || jpeg.ICCProfile.HasProfile());
    }
}

TEST(JPEGMetadata, SavingReplacesTheSegmentsItWrites) {
    TJPEGImageExtra jpeg;
    Fill(jpeg, "new");
    const TBytes file = Save(jpeg);
    EXPECT_EQ(FindMarker(file, APP1Marker), JFIFEnd);
    EXPECT_LT(FindMarker(file, APP2Marker), FindMarker(file, APP13Marker));
    EXPECT_EQ(Save(jpeg), file);

    // A fill byte must go with its segment, or it could join stray bytes behind it into a marker.
    const TBytes older = Spliced(FileWithMetadata("a longer, older text"), JFIFEnd, 0, Hex("FF"));
    *jpeg.GetJPEGStream() = TMemoryStream(older);
    // The stream now holds the older, longer segments while the members still say "new", so the
    // old lengths must decide how much is cut out.
    EXPECT_EQ(Save(jpeg), file);
}

TEST(JPEGMetadata, SavingLeavesOtherSegmentsAndOtherPicturesAlone) {
    const TBytes xmp = MakeMarkerSegment(APP1Marker, AsBytes("http://ns.adobe.com/xap/1.0/"));
    const TBytes withoutJFIF = Spliced(Encode(), 2, JFIFEnd - 2, xmp);
    TJPEGImageExtra source;
    Load(source, withoutJFIF);
    TJPEGImageExtra copy;
    copy.Assign(&source);
    copy.SetXDensity(300);
    copy.Exif.Values.Add("Make", "abc");

    const TBytes file = Save(copy);
    // XMP shares the APP1 marker with Exif but must stay. Cutting the added bytes out at offset 2
    // gives back the loaded file, so they stand together right behind the start marker.
    EXPECT_EQ(Spliced(file, 2, file.size() - withoutJFIF.size(), {}), withoutJFIF);
    EXPECT_EQ(Save(source), withoutJFIF);
}

TEST(JPEGMetadata, MalformedExifIsLeftOutButOverlongExifIsAnError) {
    TJPEGImageExtra jpeg;
    Load(jpeg, Encode());
    jpeg.Exif.Values.Add("Orientation", "up");
    EXPECT_EQ(Save(jpeg), Encode());
    jpeg.Exif.Values.Clear();
    // A segment's 16-bit length counts itself, which leaves 65533 bytes for content.
    jpeg.Exif.Values.Add("Make", std::string(0xFFFF, 'x'));
    EXPECT_EQ(ErrorOf([&] { Save(jpeg); }), "Metadata is too long");
}

TEST(JPEGMetadata, AProfileNeedsItsChunksInOrder) {
    // Length 0x11 = 17: 2 for the length, 12 of identifier, chunk number, chunk count and one data
    // byte.
    const auto chunk = [](const std::string& hex) { return "FFE2 0011 4943435F50524F46494C4500" + hex; };
    const std::pair<std::string, const char*> cases[] = {
        {chunk("0102 AA") + chunk("0202 BB"), "AABB"},
        {chunk("0202 BB") + chunk("0102 AA"), ""},
        {chunk("0102 AA") + chunk("0102 AA") + chunk("0202 BB"), ""},
        {chunk("0001 AA"), "AA"},
    };
    for (const auto& [segments, profile] : cases)
        EXPECT_EQ(ProfileIn(Spliced(Encode(), JFIFEnd, 0, Hex(segments))), Hex(profile)) << segments;
}

TEST(JPEGMetadata, AProfileIsSavedIfItsChunksCanBeNumbered) {
    // 65535 less 2 length bytes, 12 of identifier and 2 of numbering. The largest size tested is
    // expected to be left out without an error.
    constexpr size_t ChunkSize = 65519;
    for (const size_t size : {ChunkSize, size_t{100000}, 255 * ChunkSize}) {
        TJPEGImageExtra jpeg;
        Fill(jpeg, "abc");
        jpeg.ICCProfile.ProfileData.resize(size, 0xFF);
        EXPECT_EQ(ProfileIn(Save(jpeg)).size(), size < 255 * ChunkSize ? size : 0);
    }
}

} // namespace
} // namespace folvanex
