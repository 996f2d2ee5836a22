#include "imaging/PSDImage_7.h"
#include "imaging/TIFImage_7.h"
#include "imaging/common/MarkerSegment.h"
#include "imaging/jpegextra_7.h"
#include "tests/support/posix/Tools.h"

namespace folvanex {
namespace {

TBytes PlainJPEG() {
    return Convert(ToPPM(TestPicture(pf24bit, 8, 8)), "cjpeg in >out");
}

TEST(Exiftool, FindsOurEXIFDirectoriesInOrderAndAligned) {
    TJPEGImageExtra jpeg;
    Load(jpeg, PlainJPEG());
    // Values of odd sizes in every directory, and tags of IFD0 above those of the pointers to the other two.
    const std::pair<const char*, const char*> values[] = {
        {"Make", "ABCD"},          {"XPTitle", "65,0,66,0,0,0"},     {"XPAuthor", "67,0,0,0"},
        {"Software", "odd"},       {"SubSecTime", "1234"},           {"ExifVersion", "30,32,33,30"},
        {"GPSMapDatum", "WGS-84"}, {"GPSLatitude", "51/1,30/1,0/1"}, {"GPSLatitudeRef", "N"},
    };
    for (const auto& [name, value] : values)
        jpeg.Exif.Values.Add(name, value);
    const TTempFolder folder;
    folder.Write("out.jpg", Save(jpeg));

    const std::string warnings = RunTool(folder, "exiftool -validate -warning -a out.jpg");
    EXPECT_EQ(warnings.find("out of order"), std::string::npos) << warnings;
    EXPECT_EQ(warnings.find("Odd offset"), std::string::npos) << warnings;
    EXPECT_EQ(RunTool(folder, "exiftool -n -s3 -Make -XPTitle -XPAuthor -SubSecTime -GPSMapDatum -GPSLatitude out.jpg"),
              "ABCD\nAB\nC\n1234\nWGS-84\n51.5\n");
}

TEST(Exiftool, ReadsOurIPTCTextsInTheirCharacterSet) {
    const TTempFolder folder;
    folder.Write("in.jpg", PlainJPEG());
    RunTool(folder, "exiftool -q -overwrite_original -IPTC:CodedCharacterSet=UTF8 -IPTC:City=caf\xC3\xA9 in.jpg");
    TJPEGImageExtra jpeg;
    Load(jpeg, folder.Read("in.jpg"));
    folder.Write("out.jpg", Save(jpeg));
    EXPECT_EQ(RunTool(folder, "exiftool -s3 -a -City out.jpg"), "caf\xC3\xA9\n");
}

/// A small picture, saved by the writer of `TImage` with the metadata that it stores of these.
template <class TImage>
TBytes SavedWith(const TExif& exif, const TFileInfo& info) {
    TBitmap picture = TestPicture(pf24bit, 8, 8);
    TImage image;
    image.Assign(&picture);
    if constexpr (requires { image.Exif; })
        image.Exif.Assign(exif);
    image.FileInfo.Assign(info);
    return Save(image);
}

using TWriter = TBytes (*)(const TExif&, const TFileInfo&);

/// The writers that store EXIF data come first.
const std::pair<std::string, TWriter> Writers[] = {
    {"out.jpg", SavedWith<TJPEGImageExtra>}, {"out.tif", SavedWith<TTIFImage>}, {"out.psd", SavedWith<TPSDImage>}};
const auto ExifWriters = std::span(Writers).first(2);

TEST(Exiftool, ReadsBackAnImageSizeTooLargeForAShort) {
    // PixelXDimension as the LONG 70000, where the SHORT that we write for a smaller size would not hold it.
    TBytes file = PlainJPEG();
    const TBytes exif =
        MakeMarkerSegment(APP1Marker, Hex("457869660000 4949 2A00 08000000 0100 6987 0400 01000000"
                                          "1A000000 00000000 0100 02A0 0400 01000000 70110100 00000000"));
    file.insert(file.begin() + 20, exif.begin(), exif.end());
    TJPEGImageExtra jpeg;
    Load(jpeg, file);
    jpeg.Exif.Values.Add("PixelYDimension", "65536");

    const TTempFolder folder;
    folder.Write("copy.jpg", Save(jpeg));
    const auto bothReaders = [&](const std::string& name) {
        return RunTool(folder, "exiftool -n -s3 -ExifImageWidth -ExifImageHeight " + name) +
               RunTool(folder, "/usr/bin/python3 -c 'from PIL import Image\n"
                               "sizes = Image.open(\"" +
                                   name + "\").getexif().get_ifd(0x8769)\nprint(sizes[0xA002], sizes[0xA003])'");
    };
    EXPECT_EQ(bothReaders("copy.jpg"), "70000\n65536\n70000 65536\n");
    for (const auto& [name, write] : ExifWriters) {
        folder.Write(name, write(jpeg.Exif, {}));
        EXPECT_EQ(bothReaders(name), "70000\n65536\n70000 65536\n") << name;
    }
    EXPECT_EQ(RunTool(folder, "tiffinfo out.tif 2>&1 | grep -E 'Dimension|Warning'"),
              "  PixelXDimension: 70000\n  PixelYDimension: 65536\n");
}

TEST(Exiftool, FindsNoNumberInATypeThatCannotHoldIt) {
    for (const auto& [name, value] : {std::pair("ISOSpeedRatings", "102400"), {"GPSAltitudeRef", "300"}}) {
        TExif exif;
        exif.Values.Add("Make", "ABC");
        exif.Values.Add(name, value);
        // Saving JPEG data leaves out EXIF data that cannot be written.
        const TTempFolder folder;
        folder.Write("out.jpg", SavedWith<TJPEGImageExtra>(exif, {}));
        EXPECT_EQ(RunTool(folder, "exiftool -s3 -EXIF:all out.jpg"), "") << name;

        TBitmap picture = TestPicture(pf24bit, 8, 8);
        TTIFImage tiff;
        tiff.Assign(&picture);
        tiff.Exif.Assign(exif);
        TMemoryStream earlier(ToBytes(AsBytes("an earlier file")));
        EXPECT_EQ(ErrorOf<EExifError>([&] { tiff.SaveToStream(earlier); }), "Error in Exif data") << name;
        EXPECT_EQ(AsText(earlier.Bytes()), "an earlier file") << name;
    }
}

/// What exiftool finds in a file: the length of the caption, and the city.
std::string IPTCByExiftool(const TTempFolder& folder, const std::string& name) {
    return RunTool(folder, "exiftool -q -q -b -Caption-Abstract " + name + " | wc -c; exiftool -s3 -City " + name);
}

/// What Pillow's IPTC reader finds in a file: the same.
std::string IPTCByPillow(const TTempFolder& folder, const std::string& name) {
    // It finds the records of JPEG and TIFF files itself, and reads those of a PSD file when they are handed to it.
    return RunTool(folder, "/usr/bin/python3 -c 'from PIL import Image, IptcImagePlugin, JpegImagePlugin\n"
                           "image = Image.open(\"" +
                               name +
                               "\")\n"
                               "if image.format == \"PSD\":\n"
                               "    records = dict((id, data) for id, _, data in image.resources)[0x0404]\n"
                               "    image = JpegImagePlugin.JpegImageFile.__new__(JpegImagePlugin.JpegImageFile)\n"
                               "    image.info = {\"photoshop\": {0x0404: records}}\n"
                               "info = IptcImagePlugin.getiptcinfo(image)\n"
                               "print(len(info[2, 120]), info[2, 90].decode())'");
}

TEST(Exiftool, ReadsTheLongestIPTCTextAndTheDatasetBehindIt) {
    TFileInfo info;
    info.HasData = true;
    info.Caption.assign(0x7FFF, 'x');
    info.City = "Ely";
    for (const auto& [name, write] : Writers) {
        const TTempFolder folder;
        folder.Write(name, write({}, info));
        EXPECT_EQ(IPTCByExiftool(folder, name), "32767\nEly\n") << name;
        EXPECT_EQ(IPTCByPillow(folder, name), "32767 Ely\n") << name;
    }
    info.Caption += 'x';
    for (const auto& writer : Writers)
        EXPECT_EQ(ErrorOf([&] { writer.second({}, info); }), "Metadata is too long") << writer.first;
}

} // namespace
} // namespace folvanex
