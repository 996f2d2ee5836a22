#pragma once

#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"
#include "platform/StringList.h"

namespace folvanex {

class EExifError : public EInvalidGraphic {
public:
    EExifError() : EInvalidGraphic("Error in Exif data") {}
};

/// The values are TIFF's type numbers.
enum class TExifType : uint8_t {
    Byte = 1,
    ASCII = 2,
    Short = 3,
    Long = 4,
    Rational = 5,
    Undefined = 7,
    SRational = 10
};

constexpr size_t SizeOfValue(TExifType type) {
    switch (type) {
    case TExifType::Short: return 2;
    case TExifType::Long: return 4;
    case TExifType::Rational:
    case TExifType::SRational: return 8;
    default: return 1;
    }
}

enum class TExifIFD : uint8_t { IFD0, ExifIFD, GPSIFD };

/// Describes a tag that we know.
struct TExifLookupRecord {
    std::string_view Name;
    uint16_t Tag;
    /// The type that it is written with; a file may hold it with any.
    TExifType ValueType;
    TExifIFD IFD;
    /// The usual number of values, or 0 for any. It is not enforced.
    uint8_t Count;
    /// Whether numbers that the SHORT of ValueType cannot hold may be written as LONG instead.
    bool LongAllowed = false;
};

/// Begins the body of a JPEG APP1 segment that holds EXIF data.
constexpr std::string_view ExifIdentifier{"Exif\0\0", 6};

/// Where the directories (IFDs) are kept.
enum class TExifMode : uint8_t {
    JPEG, ///< In the body of an APP1 segment: ExifIdentifier and a small TIFF structure.
    TIFF, ///< In a TIFF file, with a page's own directory as IFD0.
};

/// A value as a directory entry stores it, little-endian.
struct TExifValue {
    TExifType Type = TExifType::Undefined;
    size_t Count = 0;
    TBytes Data;
};

/// How the writing of IFD0 ended.
struct TExifLink {
    /// Of the offset of the next directory, which is written as 0.
    size_t LinkPosition = 0;
    /// The number of entries that point to the Exif and GPS directories.
    int PointerCount = 0;
};

/// The EXIF and TIFF tags of a picture, as text.
class TExif {
public:
    void Assign(const TExif& source) { *this = source; }

    /// Null for an unknown name. Case matters.
    static const TExifLookupRecord* FindTag(std::string_view name);
    /// Empty for an unknown tag.
    static std::string_view TagName(uint16_t tag);

    /// Replaces Values with the known tags of IFD0 and of its Exif and GPS directories, as far as they can be read.
    /// Answers false, and changes nothing, if the data are not EXIF data. In TIFF mode `in` spans the whole file, has
    /// its byte order and stands at the directory.
    bool ReadFromStream(TByteReader in, TExifMode mode);

    /// Appends the values with known names to `out`, which is little-endian; nothing if there are none. Entries come in
    /// the order of their tags, and what they point to starts at an even offset. In TIFF mode `out` is the file, of an
    /// even size, up to the last entry of the caller's own IFD0, whose tags must be below the pointers': this adds the
    /// pointer entries, the link, and the Exif and GPS directories, but nothing at all if PointerCount is 0. Raises
    /// what EncodeValue raises, before it writes anything.
    TExifLink WriteToStream(TByteWriter& out, TExifMode mode) const;

    /// The tag's text in Values, in the tag's type, or as LONG where the tag allows that for whole numbers too large
    /// for its type. Raises EExifError or EConvertError for a malformed text, and EExifError for a number that no type
    /// of the tag holds.
    TExifValue EncodeValue(const TExifLookupRecord& tag) const;

    /// The value of a decimal number or a fraction; 0 for an empty text or one with several "/". Raises EConvertError.
    static double ParseRational(std::string_view text);

    /// By tag name. Several values are separated by commas, a rational is written as 72/1, and bytes of undefined type
    /// are hexadecimal.
    TStringList Values;
    /// Whether ASCII values are UTF-8 in the file. In Values they are always in the 8-bit code page.
    bool UTF8Text = true;
};

} // namespace folvanex
