/*
 * Maps EXIF tag names to tag numbers and back by one constant table, whose records also hold the
 * type and the directory in which a tag is written. The reader goes from number to name with
 * TagName, the writer from name to record with FindTag, so a tag missing here is neither read nor
 * written. Both search from the top and take the first match, which is why names and numbers must
 * each stay unique. As long as they do, the order of the records changes no result, and the writer
 * sorts its entries by tag itself.
 */
#include "imaging/Exif.h"

#include <algorithm>

namespace folvanex {
namespace {

using enum TExifType;
using enum TExifIFD;

// A picture's sizes may be stored as SHORT or LONG; the other numbers have one type each.
constexpr TExifLookupRecord Tags[] = {
    {"ImageWidth", 256, Short, IFD0, 1, true},
    {"ImageLength", 257, Short, IFD0, 1, true},
    {"BitsPerSample", 258, Short, IFD0, 3},
    {"Compression", 259, Short, IFD0, 1},
    {"PhotometricInterpretation", 262, Short, IFD0, 1},
    {"ImageDescription", 270, ASCII, IFD0, 0},
    {"Make", 271, ASCII, IFD0, 0},
    {"Model", 272, ASCII, IFD0, 0},
    {"Orientation", 274, Short, IFD0, 1},
    {"SamplesPerPixel", 277, Short, IFD0, 1},
    {"XResolution", 282, Rational, IFD0, 1},
    {"YResolution", 283, Rational, IFD0, 1},
    {"PlanarConfiguration", 284, Short, IFD0, 1},
    {"ResolutionUnit", 296, Short, IFD0, 1},
    {"Software", 305, ASCII, IFD0, 0},
    {"DateTime", 306, ASCII, IFD0, 20},
    {"Artist", 315, ASCII, IFD0, 0},
    {"WhitePoint", 318, Rational, IFD0, 2},
    {"PrimaryChromaticities", 319, Rational, IFD0, 6},
    {"YCbCrCoefficients", 529, Rational, IFD0, 3},
    {"YCbCrSubSampling", 530, Short, IFD0, 2},
    {"YCbCrPositioning", 531, Short, IFD0, 1},
    {"ReferenceBlackWhite", 532, Rational, IFD0, 6},
    {"Copyright", 33432, ASCII, IFD0, 0},
    {"XPTitle", 40091, Byte, IFD0, 1},
    {"XPComments", 40092, Byte, IFD0, 1},
    {"XPAuthor", 40093, Byte, IFD0, 1},
    {"XPKeywords", 40094, Byte, IFD0, 1},
    {"XPSubject", 40095, Byte, IFD0, 1},

    {"ExposureTime", 33434, Rational, ExifIFD, 1},
    {"FNumber", 33437, Rational, ExifIFD, 1},
    {"ExposureProgram", 34850, Short, ExifIFD, 1},
    {"SpectralSensitivity", 34852, ASCII, ExifIFD, 0},
    {"ISOSpeedRatings", 34855, Short, ExifIFD, 0},
    {"OECF", 34856, Undefined, ExifIFD, 0},
    {"ExifVersion", 36864, Undefined, ExifIFD, 4},
    {"DateTimeOriginal", 36867, ASCII, ExifIFD, 20},
    {"DateTimeDigitized", 36868, ASCII, ExifIFD, 20},
    {"ComponentsConfiguration", 37121, Undefined, ExifIFD, 0},
    {"CompressedBitsPerPixel", 37122, Rational, ExifIFD, 1},
    {"ShutterSpeedValue", 37377, SRational, ExifIFD, 1},
    {"ApertureValue", 37378, Rational, ExifIFD, 1},
    {"BrightnessValue", 37379, SRational, ExifIFD, 1},
    {"ExposureBiasValue", 37380, SRational, ExifIFD, 1},
    {"MaxApertureValue", 37381, Rational, ExifIFD, 1},
    {"SubjectDistance", 37382, Rational, ExifIFD, 1},
    {"MeteringMode", 37383, Short, ExifIFD, 1},
    {"LightSource", 37384, Short, ExifIFD, 1},
    {"Flash", 37385, Short, ExifIFD, 1},
    {"FocalLength", 37386, Rational, ExifIFD, 1},
    {"SubjectArea", 37396, Short, ExifIFD, 4},
    {"UserComment", 37510, Undefined, ExifIFD, 0},
    {"SubSecTime", 37520, ASCII, ExifIFD, 0},
    {"SubSecTimeOriginal", 37521, ASCII, ExifIFD, 0},
    {"SubSecTimeDigitized", 37522, ASCII, ExifIFD, 0},
    {"FlashPixVersion", 40960, Undefined, ExifIFD, 4},
    {"ColorSpace", 40961, Short, ExifIFD, 1},
    {"PixelXDimension", 40962, Short, ExifIFD, 1, true},
    {"PixelYDimension", 40963, Short, ExifIFD, 1, true},
    {"RelatedSoundFile", 40964, ASCII, ExifIFD, 13},
    {"FlashEnergy", 41483, Rational, ExifIFD, 1},
    {"SpatialFrequencyResponse", 41484, Undefined, ExifIFD, 0},
    {"FocalPlaneXResolution", 41486, Rational, ExifIFD, 1},
    {"FocalPlaneYResolution", 41487, Rational, ExifIFD, 1},
    {"FocalPlaneResolutionUnit", 41488, Short, ExifIFD, 1},
    {"SubjectLocation", 41492, Short, ExifIFD, 2},
    {"ExposureIndex", 41493, Rational, ExifIFD, 1},
    {"SensingMethod", 41495, Short, ExifIFD, 1},
    {"FileSource", 41728, Undefined, ExifIFD, 1},
    {"SceneType", 41729, Undefined, ExifIFD, 1},
    {"CFAPattern", 41730, Undefined, ExifIFD, 0},
    {"CustomRendered", 41985, Short, ExifIFD, 1},
    {"ExposureMode", 41986, Short, ExifIFD, 1},
    {"WhiteBalance", 41987, Short, ExifIFD, 1},
    {"DigitalZoomRatio", 41988, Rational, ExifIFD, 1},
    {"FocalLengthIn35mmFilm", 41989, Short, ExifIFD, 1},
    {"SceneCaptureType", 41990, Short, ExifIFD, 1},
    {"GainControl", 41991, Rational, ExifIFD, 1},
    {"Contrast", 41992, Short, ExifIFD, 1},
    {"Saturation", 41993, Short, ExifIFD, 1},
    {"Sharpness", 41994, Short, ExifIFD, 1},
    {"DeviceSettingDescription", 41995, Undefined, ExifIFD, 0},
    {"SubjectDistanceRange", 41996, Short, ExifIFD, 1},
    {"ImageUniqueID", 42016, ASCII, ExifIFD, 33},

    {"GPSVersionID", 0, Byte, GPSIFD, 4},
    {"GPSLatitudeRef", 1, ASCII, GPSIFD, 2},
    {"GPSLatitude", 2, Rational, GPSIFD, 3},
    {"GPSLongitudeRef", 3, ASCII, GPSIFD, 2},
    {"GPSLongitude", 4, Rational, GPSIFD, 3},
    {"GPSAltitudeRef", 5, Byte, GPSIFD, 1},
    {"GPSAltitude", 6, Rational, GPSIFD, 1},
    {"GPSTimeStamp", 7, Rational, GPSIFD, 3},
    {"GPSSatellites", 8, ASCII, GPSIFD, 0},
    {"GPSStatus", 9, ASCII, GPSIFD, 2},
    {"GPSMeasureMode", 10, ASCII, GPSIFD, 2},
    {"GPSDOP", 11, Rational, GPSIFD, 1},
    {"GPSSpeedRef", 12, ASCII, GPSIFD, 2},
    {"GPSSpeed", 13, Rational, GPSIFD, 1},
    {"GPSTrackRef", 14, ASCII, GPSIFD, 2},
    {"GPSTrack", 15, Rational, GPSIFD, 1},
    {"GPSImgDirectionRef", 16, ASCII, GPSIFD, 2},
    {"GPSImgDirection", 17, Rational, GPSIFD, 1},
    {"GPSMapDatum", 18, ASCII, GPSIFD, 0},
    {"GPSDestLatitudeRef", 19, ASCII, GPSIFD, 2},
    {"GPSDestLatitude", 20, Rational, GPSIFD, 3},
    {"GPSDestLongitudeRef", 21, ASCII, GPSIFD, 2},
    {"GPSDestLongitude", 22, Rational, GPSIFD, 3},
    {"GPSDestBearingRef", 23, ASCII, GPSIFD, 2},
    {"GPSDestBearing", 24, Rational, GPSIFD, 1},
    {"GPSDestDistanceRef", 25, ASCII, GPSIFD, 2},
    {"GPSDestDistance", 26, Rational, GPSIFD, 1},
    {"GPSProcessingMethod", 27, Undefined, GPSIFD, 0},
    {"GPSAreaInformation", 28, Undefined, GPSIFD, 0},
    {"GPSDateStamp", 29, ASCII, GPSIFD, 11},
    {"GPSDifferential", 30, Short, GPSIFD, 1},
};

} // namespace

// The record lies in the constant table, so the pointer stays valid and nobody has to free it. The
// name has to match in full, capitals included: `FNumber` finds tag 33437, a Rational of the Exif
// directory, while `fnumber` gives null. DirectoryOf relies on the null to pass over items of
// Values that are no known tag, and on the record's IFD to pick those of the directory it is
// filling. EncodeValue then takes the type from the same record.
const TExifLookupRecord* TExif::FindTag(std::string_view name) {
    const auto* found = std::ranges::find(Tags, name, &TExifLookupRecord::Name);
    // A failed search ends one past the last record, which must not be read, so it becomes null.
    return found != std::end(Tags) ? found : nullptr;
}

// The number alone decides, whatever directory it was read from: 274 gives `Orientation` and 2
// gives `GPSLatitude`, even in IFD0. This works because the GPS tags run from 0 to 30 and the
// others start at 256. A new record placed behind one with the same number would not be found
// here, and its values would be read under the other's name. The pointer tags 0x8769 and 0x8825
// are not in the table and give an empty name, by which TDirectoryReader skips them like unknown
// tags once it has their offsets.
std::string_view TExif::TagName(uint16_t tag) {
    const auto* found = std::ranges::find(Tags, tag, &TExifLookupRecord::Tag);
    // Empty can only mean unknown, as no record has an empty name.
    return found != std::end(Tags) ? found->Name : std::string_view();
}

} // namespace folvanex
