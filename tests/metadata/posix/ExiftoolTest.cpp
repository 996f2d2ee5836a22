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

} // namespace
} // namespace folvanex
