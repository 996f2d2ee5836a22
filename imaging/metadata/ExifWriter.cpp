#include "imaging/metadata/ExifFormat.h"

#include <map>

namespace folvanex {
namespace {

constexpr size_t TIFFHeaderSize = 8;

/// By tag, which is the order that TIFF asks for.
using TDirectory = std::map<uint16_t, TExifValue>;

TDirectory DirectoryOf(const TExif& exif, TExifIFD ifd) {
    TDirectory directory;
    for (const std::string& item : exif.Values.Strings()) {
        const TExifLookupRecord* tag = TExif::FindTag(TStringList::NameOf(item));
        if (tag && tag->IFD == ifd && !directory.contains(tag->Tag))
            directory[tag->Tag] = exif.EncodeValue(*tag);
    }
    return directory;
}

/// Writes directories, and keeps what their entries point to until it is its turn. Everything that an entry points to
/// starts at an even offset, as TIFF asks.
class TDirectoryWriter {
public:
    /// Offsets count from position `origin` of `out`.
    TDirectoryWriter(TByteWriter& out, size_t origin) : Out(out), Origin(origin) {}

    void WriteEntries(const TDirectory& directory) {
        for (const auto& [tag, value] : directory) {
            const size_t field = WriteEntryHead(tag, value.Type, value.Count);
            Fields[tag] = field;
            if (value.Data.size() > ExifFieldSize)
                LongValues.push_back({field, value.Data});
            else
                Out.WriteBytes(value.Data);
            Out.WriteZeros(field + ExifFieldSize - Out.GetSize());
        }
    }

    /// Points the entry of `pointerTag`, which there is if the directory is not empty, at the directory, which comes
    /// next.
    void WriteSubDirectory(const TDirectory& directory, uint16_t pointerTag) {
        if (directory.empty())
            return;
        PointHere(Fields.at(pointerTag));
        Out.WriteWord(directory.size());
        WriteEntries(directory);
        WriteLink();
    }

    /// Returns its position.
    size_t WriteLink() {
        const size_t position = Out.GetSize();
        Out.WriteLongWord(0);
        return position;
    }

    /// Writes the values so far that did not fit into their entries.
    void WriteLongValues() {
        for (const TLongValue& value : std::exchange(LongValues, {})) {
            PointHere(value.Field);
            Out.WriteBytes(value.Data);
        }
    }

private:
    struct TLongValue {
        size_t Field;
        TByteSpan Data;
    };

    /// Returns the position of the entry's value field, which comes next.
    size_t WriteEntryHead(uint16_t tag, TExifType type, size_t count) {
        Out.WriteWord(tag);
        Out.WriteWord(static_cast<uint16_t>(type));
        Out.WriteLongWord(count);
        return Out.GetSize();
    }

    void PointHere(size_t field) {
        Out.WriteZeros((Out.GetSize() - Origin) % 2);
        Out.PatchLongWord(field, Out.GetSize() - Origin);
    }

    TByteWriter& Out;
    size_t Origin;
    /// The positions of the value fields of the entries written so far.
    std::map<uint16_t, size_t> Fields;
    std::vector<TLongValue> LongValues;
};

/// Gives `directory` an entry that is to point to `subDirectory`, unless that is empty. Returns the number added.
int AddPointer(TDirectory& directory, uint16_t tag, const TDirectory& subDirectory) {
    if (subDirectory.empty())
        return 0;
    directory[tag] = {TExifType::Long, 1, TBytes(ExifFieldSize)};
    return 1;
}

/// Writes all that precedes the entries of IFD0 in an APP1 body. Returns the position of the TIFF header.
size_t BeginJPEGBody(TByteWriter& out, size_t entryCount) {
    out.WriteText(ExifIdentifier);
    const size_t origin = out.GetSize();
    out.WriteText("II");
    out.WriteWord(TIFFMagicNumber);
    out.WriteLongWord(TIFFHeaderSize);
    out.WriteWord(entryCount);
    return origin;
}

} // namespace

TExifLink TExif::WriteToStream(TByteWriter& out, TExifMode mode) const {
    TDirectory main = mode == TExifMode::JPEG ? DirectoryOf(*this, TExifIFD::IFD0) : TDirectory();
    const TDirectory exif = DirectoryOf(*this, TExifIFD::ExifIFD);
    const TDirectory gps = DirectoryOf(*this, TExifIFD::GPSIFD);
    // In JPEG mode the pointers take their places among the other entries, in the order of the tags. In TIFF mode they
    // follow the caller's entries, whose tags are all lower.
    const int pointerCount = AddPointer(main, ExifPointerTag, exif) + AddPointer(main, GPSPointerTag, gps);
    if (main.empty())
        return {};

    TDirectoryWriter writer(out, mode == TExifMode::JPEG ? BeginJPEGBody(out, main.size()) : 0);
    writer.WriteEntries(main);
    const size_t linkPosition = writer.WriteLink();
    writer.WriteLongValues();

    writer.WriteSubDirectory(exif, ExifPointerTag);
    writer.WriteSubDirectory(gps, GPSPointerTag);
    writer.WriteLongValues();
    return {linkPosition, pointerCount};
}

} // namespace folvanex
