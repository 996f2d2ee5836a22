/*
 * Walks the chain of directories in a TIFF file and reads their entries. TDirectory::First checks
 * the signature and sets the byte order that later reads depend on; Next follows the link behind
 * the entries. TIFFImageCount goes along the chain until it ends, loops or stops being plausible,
 * which TPageClaims judges from the sizes added up over the pages.
 */
#include "imaging/tiff/Directory.h"

#include <set>

namespace folvanex {
namespace {

constexpr size_t EntrySize = 12;

// Takes the reader by value, so the caller's position does not move. A link cut short reads as 0,
// the end of the chain.
uint32_t ReadOffset(TByteReader in) {
    return in.Remaining() >= 4 ? in.ReadLongWord() : 0;
}

/// Adds up what the pages so far claim for themselves, to notice a chain that has run astray.
class TPageClaims {
public:
    /// Tells whether the file still has room for more.
    bool Add(const TDirectory& directory) {
        const std::vector<TEntry> entries = directory.ReadEntries();
        const auto counts = std::ranges::find(entries, TTag::StripByteCounts, &TEntry::Tag);
        DirectoryBytes += entries.size() * EntrySize;
        if (counts != entries.end()) {
            if (!counts->HoldsIntegers())
                return false;
            DirectoryBytes += counts->Values.GetSize();
            for (TByteReader values = counts->Values; values.Remaining() >= SizeOfValue(counts->Type);)
                StripBytes += counts->ReadInteger(values);
        }
        // Directories that overlap could keep us reading for hours.
        const uint64_t fileSize = directory.Reader().GetSize();
        // In a file of 1000 bytes, strips that add up to 1000 are already too many, since the
        // header and directories need room too.
        return StripBytes < fileSize && DirectoryBytes < 2 * fileSize;
    }

private:
    uint64_t StripBytes = 0;
    uint64_t DirectoryBytes = 0;
};

} // namespace

std::optional<TDirectory> TDirectory::First(TBEMemoryStream& file) {
    // Set before the first ReadWord, which must already use the file's byte order.
    file.BigEndian = AsText(file.Bytes()).starts_with("MM");
    file.SetPosition(2);
    if ((!file.BigEndian && !AsText(file.Bytes()).starts_with("II")) || file.ReadWord() != TIFFMagic)
        return std::nullopt;
    return TDirectory(file.Reader(), file.ReadLongWord());
}

bool TDirectory::IsWhole() const {
    TByteReader in = Reader();
    if (in.Remaining() < 2)
        return false;
    // Ten entries need 120 bytes after the count. The link that follows is not required.
    const size_t entryBytes = size_t{in.ReadWord()} * EntrySize;
    return in.Remaining() >= entryBytes;
}

TByteReader TDirectory::Entries() const {
    if (!IsWhole())
        throw EReadError();
    return Reader();
}

std::vector<TEntry> TDirectory::ReadEntries() const {
    TByteReader in = Entries();
    std::vector<TEntry> entries;
    for (int count = in.ReadWord(); count > 0; --count)
        entries.push_back(ReadEntry(in));
    return entries;
}

TEntry TDirectory::ReadEntry(TByteReader& in) const {
    const TTag tag{in.ReadWord()};
    const uint16_t type = in.ReadWord();
    // Braces evaluate from left to right, so the count is read before `in` is copied, and Values
    // starts out at the value field.
    TEntry entry{tag, type <= 0xFF ? static_cast<TExifType>(type) : TExifType::Undefined, in.ReadLongWord(), in};
    const uint32_t offset = in.ReadLongWord();
    // Two Shorts take 4 bytes and stand in the entry; three take 6 and are found at the offset.
    // The field is read in both cases, to leave `in` at the next entry.
    TByteReader values = entry.ByteCount() <= ValueFieldSize ? entry.Values : At(offset);
    entry.Values = TByteReader(values.ReadUpTo(entry.ByteCount()), File.GetByteOrder());
    return entry;
}

TDirectory TDirectory::Next() const {
    TByteReader in = Entries();
    in.Skip(size_t{in.ReadWord()} * EntrySize);
    return {File, ReadOffset(in)};
}

int TIFFImageCount(TBEMemoryStream& stream) {
    std::optional<TDirectory> directory = TDirectory::First(stream);
    if (!directory)
        throw EInvalidGraphic("Data is not in TIFF format");

    std::set<uint32_t> visited;
    TPageClaims claims;
    for (int count = 0; true; ++count) {
        if (!directory->IsWhole())
            return count;
        visited.insert(directory->GetOffset());
        const bool hasRoom = claims.Add(*directory);
        directory = directory->Next();
        // The chain ends properly or returns to a page already seen; the current page counts
        // either way.
        if (directory->GetOffset() == 0 || visited.contains(directory->GetOffset()))
            return count + 1;
        // Here the current page is not counted: if the third page links beyond the end of the
        // file, the result is 2.
        if (!hasRoom || directory->GetOffset() >= stream.GetSize())
            return count;
    }
}

} // namespace folvanex
