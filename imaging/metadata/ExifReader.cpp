/*
 * Turns EXIF data into text values in a TExif, which ReadFromStream does after it has checked the
 * header and emptied the old values. A TDirectoryReader then goes through IFD0, the Exif directory
 * and the GPS directory, and learns the offsets of the last two from pointer entries on the way.
 * ReadEntry looks up an entry's tag, ValueBytes finds its bytes and ReadValue formats them. A
 * false from a Read function ends the whole reading, but what was added before stays.
 */
#include "imaging/metadata/ExifFormat.h"
#include "platform/CodePage.h"

#include <optional>

namespace folvanex {
namespace {

constexpr size_t MinDataSize = 20;
constexpr uint32_t MaxValueCount = 4096;

/// A number that is not one of our types counts as Undefined.
TExifType TypeOf(uint16_t number) {
    const bool isKnown = (number >= 1 && number <= 5) || number == 10;
    return isKnown ? static_cast<TExifType>(number) : TExifType::Undefined;
}

std::string FormatHexByte(uint8_t byte) {
    constexpr std::string_view Digits = "0123456789ABCDEF";
    return {Digits[byte >> 4], Digits[byte & 15]};
}

std::string FormatRational(TByteReader& in, bool isSigned) {
    const uint32_t bits = in.ReadLongWord();
    // A 64-bit number holds both kinds: the bits 0xFFFFFFFE become -2 for an SRATIONAL and
    // 4294967294 for a RATIONAL.
    const int64_t numerator = isSigned ? int64_t{static_cast<int32_t>(bits)} : bits;
    return std::to_string(numerator) + '/' + std::to_string(in.ReadLongWord());
}

std::string FormatNumber(TByteReader& in, TExifType type) {
    switch (type) {
    case TExifType::Byte: return std::to_string(in.ReadByte());
    case TExifType::Short: return std::to_string(in.ReadWord());
    case TExifType::Long: return std::to_string(in.ReadLongWord());
    case TExifType::Rational: return FormatRational(in, false);
    case TExifType::SRational: return FormatRational(in, true);
    default: return FormatHexByte(in.ReadByte());
    }
}

std::string FormatNumbers(TByteReader in, TExifType type) {
    std::string text;
    // A value that the end of the data cut short loses its incomplete last number: 5 bytes of
    // SHORTs give two numbers and leave one byte unread.
    while (in.Remaining() >= SizeOfValue(type))
        text.append(text.empty() ? "" : ",").append(FormatNumber(in, type));
    return text;
}

std::string FormatText(TByteSpan bytes, bool isUTF8) {
    std::string text(AsText(bytes));
    std::erase(text, '\0');
    return isUTF8 ? ToAnsi(FromUTF8(text)) : text;
}

/// Adds the tags of a TIFF structure to a TExif. Its Read functions answer whether the reading may go on.
class TDirectoryReader {
public:
    TDirectoryReader(const TByteReader& tiff, TExif& exif) : TIFF(tiff), Exif(exif) {}

    void ReadAll(uint64_t offsetOfIFD0) {
        // ExifOffset is known only once IFD0 has been read. An empty directory answers false too,
        // and then the GPS directory is not read. Links to a next directory are not followed, so a
        // circle of them cannot keep this going.
        if (!ReadDirectory(offsetOfIFD0) || (ExifOffset && !ReadDirectory(*ExifOffset)))
            return;
        if (GPSOffset)
            ReadDirectory(*GPSOffset);
    }

private:
    bool ReadDirectory(uint64_t offset) {
        if (offset + 2 > TIFF.GetSize())
            return false;
        TByteReader in = TIFF.At(offset);
        const int count = in.ReadWord();
        for (int i = 0; i < count && in.Remaining() >= ExifEntrySize; ++i) {
            if (!ReadEntry(ReaderOf(in.ReadBytes(ExifEntrySize))))
                return false;
        }
        return count != 0;
    }

    bool ReadEntry(TByteReader entry) {
        const uint16_t tag = entry.ReadWord();
        const TExifType type = TypeOf(entry.ReadWord());
        const uint32_t count = entry.ReadLongWord();
        if (tag == ExifPointerTag)
            ExifOffset = entry.ReadLongWord();
        else if (tag == GPSPointerTag)
            GPSOffset = entry.ReadLongWord();

        // The pointer tags must stay out of the tag table: their offset has been taken from
        // `entry` by now, and the empty name returns before ValueBytes would read on behind it.
        const std::string_view name = TExif::TagName(tag);
        if (name.empty() || count == 0)
            return true;
        return count <= MaxValueCount && ReadValue(name, type, ValueBytes(entry, count * SizeOfValue(type)));
    }

    /// As many of them as the data hold.
    TByteSpan ValueBytes(TByteReader field, size_t size) const {
        if (size <= ExifFieldSize)
            return field.ReadBytes(size);
        // Three SHORTs, for instance, take 6 bytes and so stand at an offset. An offset past the
        // end is cut to the size of the data and gives no bytes.
        return TIFF.At(std::min<uint64_t>(field.ReadLongWord(), TIFF.GetSize())).ReadUpTo(size);
    }

    bool ReadValue(std::string_view name, TExifType type, TByteSpan bytes) {
        // Thousands of entries that all point at one long value would otherwise turn kilobytes into gigabytes.
        ValueBytesRead += bytes.size();
        if (ValueBytesRead > uint64_t{TIFF.GetSize()} * 4)
            return false;
        const bool isText = type == TExifType::ASCII;
        Exif.Values.Add(name, isText ? FormatText(bytes, Exif.UTF8Text) : FormatNumbers(ReaderOf(bytes), type));
        return true;
    }

    TByteReader ReaderOf(TByteSpan bytes) const { return TByteReader(bytes, TIFF.GetByteOrder()); }

    TByteReader TIFF;
    TExif& Exif;
    std::optional<uint32_t> ExifOffset;
    std::optional<uint32_t> GPSOffset;
    uint64_t ValueBytesRead = 0;
};

/// Narrows `in` from an APP1 body to the TIFF structure inside, standing at the offset of IFD0. False if there is none.
bool EnterTIFFStructure(TByteReader& in) {
    if (!in.Accept(ExifIdentifier))
        return false;
    in = TByteReader(in.Rest());
    if (in.Accept("MM"))
        in.SetByteOrder(TByteOrder::BigEndian);
    else if (!in.Accept("II"))
        return false;
    return in.ReadWord() == TIFFMagicNumber;
}

} // namespace

bool TExif::ReadFromStream(TByteReader in, TExifMode mode) {
    if (in.GetSize() < MinDataSize || (mode == TExifMode::JPEG && !EnterTIFFStructure(in)))
        return false;
    // Done only now, so data without a valid header leave the old values as they were. In TIFF
    // mode the directory starts where the caller left `in` standing.
    Values.Clear();
    const uint64_t offsetOfIFD0 = mode == TExifMode::JPEG ? in.ReadLongWord() : in.GetPosition();
    TDirectoryReader(in, *this).ReadAll(offsetOfIFD0);
    return true;
}

} // namespace folvanex
