/*
 * Tests TExif on hand-written hex and on its own output. Values are "name=value" strings: Read
 * turns bytes into such a list, Write does the reverse, and joining them gives a round trip. In
 * JPEG mode the data start with an identifier and a TIFF header; in TIFF mode the directory is
 * part of a file that the caller has begun. Damaged input is read as far as possible, while values
 * that cannot be written raise an error.
 */
#include "imaging/Exif.h"
#include "tests/support/Support.h"

namespace folvanex {
namespace {

using TStrings = std::vector<std::string>;

// Six bytes of identifier, the byte order, 42 and the offset of the first directory. Offsets count
// from the byte order, so a directory appended here is at 8.
const std::string LittleEndianStart = "457869660000 4949 2A00 08000000";
const std::string BigEndianStart = "457869660000 4D4D 002A 00000008";

TStrings Read(TByteSpan body) {
    TExif exif;
    EXPECT_TRUE(exif.ReadFromStream(TByteReader(body), TExifMode::JPEG));
    return exif.Values.Strings();
}

TExif ExifOf(const TStrings& items) {
    TExif exif;
    // The split is at the first '=', so a value may contain more of them. Without any, npos + 1 is
    // 0 and the whole item becomes the value.
    for (const std::string& item : items)
        exif.Values.Add(TStringList::NameOf(item), item.substr(item.find('=') + 1));
    return exif;
}

TBytes Write(const TStrings& items) {
    TByteWriter out;
    ExifOf(items).WriteToStream(out, TExifMode::JPEG);
    return out.TakeBytes();
}

TEST(Exif, ReadsEveryTypeInBothByteOrders) {
    // The list keeps the order of the entries. In Make, the zero byte inside the text is dropped
    // and the UTF-8 pair C3 A9 becomes the single byte E9. The unknown type 0x63 is read as hex
    // bytes.
    const TStrings expected = {"Make=AB\xE9",           "GPSVersionID=2,2,0,0", "Orientation=3",
                               "ImageWidth=4294967295", "BrightnessValue=-1/3", "ExifVersion=30,FA"};
    // Six entries of 12 bytes behind a 2-byte count end at 8 + 2 + 72 = 82 = 0x52, where the text
    // begins; its 6 bytes put the rational at 0x58.
    EXPECT_EQ(Read(Hex(LittleEndianStart + "0600 0F01 0200 06000000 52000000  0000 0100 04000000 02020000"
                                           "1201 0300 01000000 03000000  0001 0400 01000000 FFFFFFFF"
                                           "0392 0A00 01000000 58000000  0090 6300 02000000 30FA0000"
                                           "414200C3A900 FFFFFFFF03000000")),
              expected);
    // Numbers swap their bytes, but a short still fills the first two of the four value bytes, and
    // single bytes keep their order.
    EXPECT_EQ(Read(Hex(BigEndianStart + "0006 010F 0002 00000006 00000052  0000 0001 00000004 02020000"
                                        "0112 0003 00000001 00030000  0100 0004 00000001 FFFFFFFF"
                                        "9203 000A 00000001 00000058  9000 0063 00000002 30FA0000"
                                        "414200C3A900 FFFFFFFF00000003")),
              expected);
}

TEST(Exif, KeepsWhatItReadBeforeTheDamage) {
    const std::string orientation = "0112 0003 00000001 00030000";
    // In turn: a text of 5000 bytes ends the reading, a count of 65535 runs out of data, and a
    // pointer leads nowhere. Offset FFFFFFFC plus 8 bytes would wrap to 4 in 32 bits; it gives an
    // empty value and reading goes on. A directory that points to itself is read just once more.
    const std::pair<std::string, TStrings> cases[] = {
        {"0003" + orientation + "010F 0002 00001388 00000008" + orientation, {"Orientation=3"}},
        {"FFFF" + orientation + "0112 0003", {"Orientation=3"}},
        {"0002" + orientation + "8769 0004 00000001 FFFFFFFF", {"Orientation=3"}},
        {"0002 011A 0005 00000001 FFFFFFFC" + orientation, {"XResolution=", "Orientation=3"}},
        {"0002" + orientation + "8769 0004 00000001 00000008", {"Orientation=3", "Orientation=3"}},
    };
    for (const auto& [directory, expected] : cases)
        EXPECT_EQ(Read(Hex(BigEndianStart + directory)), expected) << directory;
}

TEST(Exif, LeavesItsValuesWhenTheDataAreSomethingElse) {
    // Values from before must survive a header without a directory, a wrong 42 and a mixed byte
    // order.
    TExif exif = ExifOf({"Make=kept"});
    for (const char* hex : {"457869660000 4949 2A00 08000000", "457869660000 4949 2B00 08000000 000000000000",
                            "457869660000 494D 2A00 08000000 000000000000"})
        EXPECT_FALSE(exif.ReadFromStream(TByteReader(Hex(hex)), TExifMode::JPEG)) << hex;
    EXPECT_EQ(exif.Values.GetValue("MAKE"), "kept");
}

TEST(Exif, EntriesThatShareOneValueDoNotMultiplyIt) {
    // 0x1388 = 5000 entries each claim 4096 rationals, 32 KB, at the same offset. The range lies
    // inside the data, so bounds checks alone would let about 160 MB through.
    std::string hex = BigEndianStart + "1388";
    for (int i = 0; i < 5000; ++i)
        hex += "011A 0005 00001000 00000008";
    EXPECT_LT(Read(Hex(hex)).size(), 10U);
}

TEST(Exif, WritesShortValuesInTheirEntryAndLongOnesBehind) {
    // The value fits the entry's last four bytes. The rational below needs eight, so its entry
    // holds the offset 0x1A = 8 + 2 + 12 + 4, right behind the link to the next directory.
    EXPECT_EQ(Write({"ResolutionUnit=2"}), Hex(LittleEndianStart + "0100 2801 0300 01000000 02000000 00000000"));
    EXPECT_EQ(Write({"XResolution=72"}),
              Hex(LittleEndianStart + "0100 1A01 0500 01000000 1A000000 00000000 48000000 01000000"));
    // Names must match in case to be written, although GetValue ignores case. With nothing to
    // write, even the header is left out.
    EXPECT_TRUE(Write({"Unknown=1", "make=wrong case"}).empty());
}

TEST(Exif, ReadsBackItsDirectoriesSortedByTag) {
    // Of two equal names the first is written, and a whole number in a rational gets the
    // denominator 1.
    EXPECT_EQ(Read(Write({"GPSLatitude=51/1,30,7/2", "ExposureBiasValue=-1/3", "Model=caf\xE9", "Make=abc",
                          "Make=again", "ExifVersion=30,32,31,3F", "BitsPerSample=8,8,8"})),
              (TStrings{"BitsPerSample=8,8,8", "Make=abc", "Model=caf\xE9", "ExifVersion=30,32,31,3F",
                        "ExposureBiasValue=-1/3", "GPSLatitude=51/1,30/1,7/2"}));
}

TEST(Exif, EndsATIFFDirectoryWithItsPointers) {
    TByteWriter file;
    // The caller has already written the entry count, 2, which the two pointers must fill. They
    // take bytes 10 to 33, so the link to the next directory belongs at 34.
    file.WriteBytes(Hex("4949 2A00 08000000 0200"));
    EXPECT_EQ(ExifOf({"Make=left to the caller"}).WriteToStream(file, TExifMode::TIFF).PointerCount, 0);
    const TStrings values = {"FNumber=28/10", "GPSMapDatum=WGS-84"};
    const TExifLink link = ExifOf(values).WriteToStream(file, TExifMode::TIFF);
    EXPECT_EQ(link.PointerCount, 2);
    EXPECT_EQ(link.LinkPosition, 34U);

    TExif read;
    EXPECT_TRUE(read.ReadFromStream(TByteReader(file.Bytes()).At(8), TExifMode::TIFF));
    EXPECT_EQ(read.Values.Strings(), values);
}

TEST(Exif, RefusesToWriteMalformedValues) {
    EXPECT_EQ(ErrorOf<EExifError>([] { Write({"BitsPerSample=8,8,"}); }), "Error in Exif data");
    EXPECT_EQ(ErrorOf<EConvertError>([] { Write({"Orientation=up"}); }), "'up' is not a valid integer value");
    // ParseRational gives 0 for this text, but writing does not accept it.
    EXPECT_THROW(Write({"XResolution=1/2/3"}), EConvertError);
}

TEST(Exif, WritesEachNumberInATypeThatHoldsIt) {
    // Dimensions take a short up to 65535 and a long above: 70000 = 0x00011170 appears as
    // 70110100.
    const std::pair<const char*, const char*> written[] = {
        {"PixelYDimension=65535", "03A0 0300 01000000 FFFF0000"},
        {"PixelXDimension=70000", "02A0 0400 01000000 70110100"},
        {"ImageWidth=4294967295", "0001 0400 01000000 FFFFFFFF"},
        {"ISOSpeedRatings=100,65535", "2788 0300 02000000 6400FFFF"},
        {"GPSAltitudeRef=255", "0500 0100 01000000 FF000000"},
        {"XResolution=4294967295/1", "FFFFFFFF 01000000"},
        {"BrightnessValue=-2147483648/2147483647", "00000080 FFFFFF7F"},
    };
    for (const auto& [item, entry] : written)
        EXPECT_NE(AsText(Write({item})).find(AsText(Hex(entry))), std::string_view::npos) << item;

    // Before anything is written, in either mode.
    for (const char* item : {"PixelYDimension=4294967296", "ISOSpeedRatings=102400", "GPSAltitudeRef=300",
                             "SubjectArea=1,2,3,-1", "ExifVersion=30,32,31,100", "ExposureTime=4294967296/1",
                             "FNumber=-1/2", "BrightnessValue=2147483648/1", "ExposureBiasValue=1/-2147483649"}) {
        // Valid values surround the bad one, so output begun before every value was checked would
        // show up behind "earlier.".
        const TExif exif = ExifOf({"Make=a", item, "GPSLatitude=1/1"});
        for (const TExifMode mode : {TExifMode::JPEG, TExifMode::TIFF}) {
            TByteWriter out;
            out.WriteText("earlier.");
            EXPECT_EQ(ErrorOf<EExifError>([&] { exif.WriteToStream(out, mode); }), "Error in Exif data") << item;
            EXPECT_EQ(AsText(out.Bytes()), "earlier.") << item;
        }
    }
}

TEST(Exif, ParsesRationals) {
    const std::pair<const char*, double> cases[] = {{"72/1", 72}, {"-1/2", -0.5}, {"2.5", 2.5}, {"", 0}, {"1/2/3", 0}};
    for (const auto& [text, value] : cases)
        EXPECT_EQ(TExif::ParseRational(text), value) << text;
    EXPECT_EQ(ErrorOf([] { TExif::ParseRational("1/0"); }), "Conversion error - division by zero.");
    EXPECT_EQ(ErrorOf([] { TExif::ParseRational("7,2"); }), "Conversion error - value is not a number.");
}

} // namespace
} // namespace folvanex
