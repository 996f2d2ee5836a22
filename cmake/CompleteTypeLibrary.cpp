// Usage: CompleteTypeLibrary IDL INPUT OUTPUT
//
// A build step. It adds to a compiled type library what widl refuses to compile: each enumerator gets its comment in
// the IDL file as its help string, and each dispinterface the library's version. Everything stays in its usual order.

#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"

#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <sstream>

namespace folvanex {
namespace {

// The file has a header, an offset for each type, a directory of tables, the tables, and each type's members.
constexpr size_t HeaderSize = 0x54;
constexpr size_t LibraryVersionField = 0x18;
constexpr size_t TypeCountField = 0x20;

enum TTable { TypeTable = 0, NameTable = 7, StringTable = 8, TableCount = 15 };
constexpr size_t DirectoryEntrySize = 16;
constexpr uint32_t NoTable = 0xFFFFFFFF;
constexpr uint8_t Padding = 0x57;

// An entry of the type table.
constexpr size_t TypeSize = 0x64;
constexpr size_t MembersField = 0x04;
constexpr size_t VariableCountField = 0x1A;
constexpr size_t VersionField = 0x38;
enum TTypeKind { Enumeration = 0, DispInterface = 4, TypeKindMask = 0x0F };

// An enumerator's record begins with its size, and may go on with a help context and a help string.
constexpr uint32_t PlainRecordSize = 20;
constexpr uint32_t HelpFieldsSize = 8;

using THelpStrings = std::map<std::string, std::string>;

class TTypeLibrary {
public:
    explicit TTypeLibrary(TByteSpan file) : File(ToBytes(file)) {}

    void Complete(const THelpStrings& helpStrings) {
        for (size_t index = 0; index < Get(TypeCountField); ++index) {
            const uint32_t kind = Get(Type(index)) & TypeKindMask;
            if (kind == DispInterface && Get(Type(index) + VersionField) == 0)
                Set(Type(index) + VersionField, Get(LibraryVersionField));
            if (kind == Enumeration)
                AddHelpStrings(Type(index), helpStrings);
        }
    }

    TByteSpan Bytes() const { return File; }

private:
    TByteReader At(size_t position) const { return TByteReader(File).At(position); }
    uint32_t Get(size_t position) const { return At(position).ReadLongWord(); }

    void Set(size_t position, size_t value) {
        TByteWriter field;
        field.WriteLongWord(value);
        std::ranges::copy(field.Bytes(), File.begin() + position);
    }

    /// Where the directory holds a table's position, and after that its size.
    size_t Entry(int table) const { return HeaderSize + 4 * Get(TypeCountField) + table * DirectoryEntrySize; }
    size_t Type(size_t index) const { return Get(Entry(TypeTable)) + index * TypeSize; }

    std::string Name(size_t offset) const {
        TByteReader entry = At(Get(Entry(NameTable)) + offset + 8);
        const uint8_t length = entry.ReadByte();
        entry.Skip(3);
        return std::string(AsText(entry.ReadBytes(length)));
    }

    /// Also moves the tables and members that begin at `position` or later.
    void Insert(size_t position, TByteSpan bytes) {
        const auto move = [&](size_t field) {
            if (Get(field) != NoTable && Get(field) >= position)
                Set(field, Get(field) + bytes.size());
        };
        for (size_t index = 0; index < Get(TypeCountField); ++index)
            move(Type(index) + MembersField);
        for (int table = 0; table < TableCount; ++table)
            move(Entry(table));
        File.insert(File.begin() + position, bytes.begin(), bytes.end());
    }

    /// Returns the string's offset in its table.
    uint32_t AddString(std::string_view text) {
        TByteWriter entry;
        entry.WriteWord(text.size());
        entry.WriteText(text);
        while (entry.GetSize() % 4 != 0 || entry.GetSize() < 8)
            entry.WriteByte(Padding);
        const size_t sizeField = Entry(StringTable) + 4;
        const uint32_t offset = Get(sizeField);
        Insert(Get(Entry(StringTable)) + offset, entry.Bytes());
        Set(sizeField, offset + entry.GetSize());
        return offset;
    }

    /// A type's members are the size of their records, the records, and three lists: ids, names and records' offsets.
    void AddHelpStrings(size_t type, const THelpStrings& helpStrings) {
        const size_t count = At(type + VariableCountField).ReadWord();
        const auto members = [&] { return Get(type + MembersField); };
        const auto list = [&](size_t number) { return members() + 4 + Get(members()) + number * 4 * count; };
        if (Get(members()) != count * PlainRecordSize)
            throw Exception("An enumeration is not laid out as expected");

        for (size_t index = 0; index < count; ++index) {
            TByteWriter helpFields;
            helpFields.WriteLongWord(0);
            helpFields.WriteLongWord(AddString(helpStrings.at(Name(Get(list(1) + 4 * index)))));

            const size_t offset = index * (PlainRecordSize + HelpFieldsSize);
            const size_t record = members() + 4 + offset;
            Insert(record + PlainRecordSize, helpFields.Bytes());
            Set(record, Get(record) + HelpFieldsSize);
            Set(members(), Get(members()) + HelpFieldsSize);
            Set(list(2) + 4 * index, offset);
        }
    }

    TBytes File;
};

std::string ReadFile(const char* name) {
    std::ostringstream content;
    if (!(content << std::ifstream(name, std::ios::binary).rdbuf()))
        throw Exception(std::string("Cannot read ") + name);
    return content.str();
}

THelpStrings EnumeratorComments(const std::string& idl) {
    const std::regex enumerator(R"((\w+) = \d+,? +///< ([^\r\n]*))");
    THelpStrings comments;
    for (std::sregex_iterator match(idl.begin(), idl.end(), enumerator), end; match != end; ++match)
        comments[match->str(1)] = match->str(2);
    return comments;
}

} // namespace
} // namespace folvanex

int main(int argc, char** argv) {
    using namespace folvanex;
    try {
        if (argc != 4)
            throw Exception("Expected the names of the IDL file, the input and the output");
        TTypeLibrary library(AsBytes(ReadFile(argv[2])));
        library.Complete(EnumeratorComments(ReadFile(argv[1])));
        if (!(std::ofstream(argv[3], std::ios::binary) << AsText(library.Bytes()) << std::flush))
            throw EWriteError();
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "CompleteTypeLibrary: " << error.what() << '\n';
        return 1;
    }
}
