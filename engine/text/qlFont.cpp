/*
 * Turns the bytes of a TrueType file into metrics and character lookups. A load clears the object,
 * keeps the bytes, reads the table directory and then six tables, stopping at the first that is
 * missing or refused. The 256 byte widths are filled last, by the path that higher codes take
 * later: character map to glyph, glyph to advance width, font units to thousandths of an em.
 * Loaded gates that path, so it yields 0 after a failed load. Glyph lookups may still read the
 * file's bytes after parsing.
 */
#include "engine/qlFont.h"

#include "platform/ByteReader.h"
#include "platform/CodePage.h"
#include "platform/File.h"

#include <algorithm>

namespace folvanex {
namespace {

constexpr uint16_t MacintoshPlatform = 1;
constexpr uint16_t WindowsPlatform = 3;
constexpr uint16_t PostScriptNameID = 6;
// Of the Windows platform's character maps
constexpr uint16_t SymbolEncoding = 0;
constexpr uint16_t UnicodeEncoding = 1;
/// Where a symbol font's map usually holds the codes of single bytes, out of the way of Unicode characters.
constexpr uint16_t SymbolCodes = 0xF000;

} // namespace

bool TqlFont::LoadFromFile(std::u16string_view fileName) try {
    // Reading comes before the reset in LoadFromBytes, so when it fails, only the handler below
    // clears the font loaded earlier.
    return LoadFromBytes(ReadWholeFile(fileName));
} catch (const EStreamError&) {
    // A file that cannot be opened or read is no font. Running out of memory is reported, as everywhere else.
    *this = {};
    return false;
}

// The reset comes first because parsing appends to Directory, AdvanceWidths and Segments, which
// would otherwise mix two fonts.
bool TqlFont::LoadFromBytes(TBytes file) {
    *this = {};
    FontData = std::make_shared<TFontMemoryStream>(std::move(file));
    Loaded = ParseTables();
    // Must follow the assignment of Loaded, without which CharToGlyph and Scaled return 0.
    for (size_t byte = 0; byte < ByteWidths.size(); ++byte)
        ByteWidths[byte] = LookUpWidth(CodeOfByte(static_cast<uint8_t>(byte)));
    return Loaded;
}

bool TqlFont::ParseTables() try {
    // The argument is evaluated first, so Directory is filled before HasCFFOutlines searches it.
    if (HasCFFOutlines(ReadDirectory()))
        return false;
    const auto read = [this](std::string_view tag, bool (TqlFont::*step)(const TTableEntry&)) {
        const std::optional<TTableEntry> table = FindTable(tag);
        return table && (this->*step)(*table);
    };
    // ReadHhea must run before ReadHmtx, which takes its number of entries from NumberOfHMetrics.
    return read("name", &TqlFont::ReadName) && read("head", &TqlFont::ReadHead) && read("hhea", &TqlFont::ReadHhea) &&
           read("hmtx", &TqlFont::ReadHmtx) && read("cmap", &TqlFont::ReadCmap) && read("post", &TqlFont::ReadPost);
} catch (const EReadError&) {
    return false;
}

std::string TqlFont::ReadDirectory() {
    TByteReader in(GetFontData(), TByteOrder::BigEndian);
    std::string version(AsText(in.ReadBytes(4)));
    const int numTables = in.ReadWord();
    in.Skip(6); // hints for a binary search
    for (int i = 0; i < numTables; ++i) {
        TTableEntry& entry = Directory.emplace_back();
        entry.Tag = AsText(in.ReadBytes(4));
        in.Skip(4); // checksum
        entry.Offset = in.ReadLongWord();
        entry.Length = in.ReadLongWord();
    }
    return version;
}

// Tags are four bytes long, so a three-letter one is compared with its trailing space.
bool TqlFont::HasCFFOutlines(std::string_view version) const {
    // A file may carry both kinds of outlines; then the TrueType ones serve.
    return version == "OTTO" || ((FindTable("CFF ") || FindTable("CFF2")) && !FindTable("glyf"));
}

std::optional<TqlFont::TTableEntry> TqlFont::FindTable(std::string_view tag) const {
    const auto found = std::ranges::find(Directory.rbegin(), Directory.rend(), tag, &TTableEntry::Tag);
    return found != Directory.rend() ? std::optional(*found) : std::nullopt;
}

// Positions have 64 bits so that sums of 32-bit file offsets cannot wrap round to the start of the
// file.
uint16_t TqlFont::ReadWordBE(uint64_t position) const {
    const TByteSpan data = GetFontData();
    const auto byteAt = [data](uint64_t index) { return index < data.size() ? data[static_cast<size_t>(index)] : 0; };
    return static_cast<uint16_t>(byteAt(position) << 8 | byteAt(position + 1));
}

uint32_t TqlFont::ReadLongWordBE(uint64_t position) const {
    return uint32_t{ReadWordBE(position)} << 16 | ReadWordBE(position + 2);
}

bool TqlFont::ReadName(const TTableEntry& table) {
    const uint64_t start = table.Offset;
    const uint64_t strings = start + ReadWordBE(start + 4);
    for (int i = 0; i < ReadWordBE(start + 2); ++i) {
        const uint64_t record = start + 6 + 12 * i;
        // One read covers two adjacent words, encoding and language, which must both be 0.
        const bool isRomanEnglish = ReadLongWordBE(record + 2) == 0;
        if (ReadWordBE(record) == MacintoshPlatform && isRomanEnglish && ReadWordBE(record + 6) == PostScriptNameID) {
            TByteReader name = TByteReader(GetFontData()).At(strings + ReadWordBE(record + 10));
            PostScriptName = AsText(name.ReadBytes(ReadWordBE(record + 8)));
            return true;
        }
    }
    return false;
}

bool TqlFont::ReadHead(const TTableEntry& table) {
    const uint64_t start = table.Offset;
    UnitsPerEm = ReadWordBE(start + 18);
    XMin = static_cast<int16_t>(ReadWordBE(start + 36));
    YMin = static_cast<int16_t>(ReadWordBE(start + 38));
    XMax = static_cast<int16_t>(ReadWordBE(start + 40));
    YMax = static_cast<int16_t>(ReadWordBE(start + 42));
    // Scaled divides by UnitsPerEm; refusing 0 here leaves Loaded false, and Scaled then returns
    // before the division.
    return table.Length == 54 && UnitsPerEm != 0;
}

bool TqlFont::ReadHhea(const TTableEntry& table) {
    const uint64_t start = table.Offset;
    Ascender = static_cast<int16_t>(ReadWordBE(start + 4));
    Descender = static_cast<int16_t>(ReadWordBE(start + 6));
    NumberOfHMetrics = ReadWordBE(start + 34);
    return table.Length == 36;
}

// An entry takes four bytes, of which the first two are the advance width and the rest is skipped.
bool TqlFont::ReadHmtx(const TTableEntry& table) {
    for (uint64_t glyph = 0; glyph < NumberOfHMetrics; ++glyph)
        AdvanceWidths.push_back(ReadWordBE(table.Offset + 4 * glyph));
    return table.Length >= 4U * NumberOfHMetrics;
}

// The first Windows map with either encoding decides: if its format is not 4, the font is refused
// and no later map is tried.
bool TqlFont::ReadCmap(const TTableEntry& table) {
    const uint64_t start = table.Offset;
    for (int i = 0; i < ReadWordBE(start + 2); ++i) {
        const uint64_t record = start + 4 + 8 * i;
        const uint16_t encoding = ReadWordBE(record + 2);
        if (ReadWordBE(record) == WindowsPlatform && (encoding == SymbolEncoding || encoding == UnicodeEncoding)) {
            IsUnicodeMap = encoding == UnicodeEncoding;
            return ReadSegments(start + ReadLongWordBE(record + 4));
        }
    }
    return false;
}

bool TqlFont::ReadSegments(uint64_t subtable) {
    if (ReadWordBE(subtable) != 4)
        return false;
    const uint64_t segCount = ReadWordBE(subtable + 6) / 2;
    const uint64_t endCodes = subtable + 14;
    // The extra 2 skips a padding word. With two segments, end codes lie at 14, start codes at 20,
    // deltas at 24, range offsets at 28 and glyph ids at 32 from the subtable's start.
    const uint64_t startCodes = endCodes + 2 * segCount + 2;
    const uint64_t deltas = startCodes + 2 * segCount;
    const uint64_t rangeOffsets = deltas + 2 * segCount;
    GlyphIdArrayPos = rangeOffsets + 2 * segCount;
    for (uint64_t i = 0; i < 2 * segCount; i += 2) {
        Segments.push_back({ReadWordBE(endCodes + i), ReadWordBE(startCodes + i), ReadWordBE(deltas + i),
                            ReadWordBE(rangeOffsets + i)});
    }
    return true;
}

bool TqlFont::ReadPost(const TTableEntry& table) {
    // The angle is a signed 16.16 fixed-point number: FFF40000 gives -12.
    ItalicAngle = static_cast<int32_t>(ReadLongWordBE(uint64_t{table.Offset} + 4)) / 65536.0;
    return true;
}

// Relies on segments sorted by end code: the first that ends at or after the code is the only
// candidate, and a code before its start has no glyph.
uint16_t TqlFont::CharToGlyph(uint16_t code) const {
    const auto segment = std::ranges::find_if(Segments, [code](const TCmapSegment& s) { return code <= s.EndCode; });
    if (!Loaded || segment == Segments.end() || code < segment->StartCode)
        return 0;
    // The sum wraps at 65536, which is how a delta goes down: code 65 with delta 65507 gives glyph
    // 36.
    if (segment->IdRangeOffset == 0)
        return static_cast<uint16_t>(code + segment->IdDelta);

    // The offset counts from the place where it is itself stored.
    const uint64_t offsetPosition = GlyphIdArrayPos - 2 * static_cast<uint64_t>(Segments.end() - segment);
    // For the first of two segments, stored at 28, an offset of 4 and a code 3 past the start read
    // the word at 38, the fourth glyph id. A 0 there means no glyph and takes no delta.
    const uint16_t glyph = ReadWordBE(offsetPosition + segment->IdRangeOffset + 2 * (code - segment->StartCode));
    return static_cast<uint16_t>(glyph != 0 ? glyph + segment->IdDelta : 0);
}

uint16_t TqlFont::CodeOfByte(uint8_t byte) const {
    if (IsUnicodeMap)
        return FromWindows1252(byte);
    return CharToGlyph(byte) != 0 ? byte : static_cast<uint16_t>(SymbolCodes + byte);
}

int TqlFont::LookUpWidth(uint16_t code) const {
    // Also keeps size() - 1 below from wrapping, as a font with no width entries can still load.
    if (AdvanceWidths.empty())
        return 0;
    // The glyphs behind the last entry share its width.
    return Scaled(AdvanceWidths[std::min<size_t>(CharToGlyph(code), AdvanceWidths.size() - 1)]);
}

int TqlFont::Scaled(int fontUnits) const {
    if (!Loaded)
        return 0;
    // Scaling the magnitude makes negative values mirror positive ones: with 2048 units per em,
    // 1229 gives 600 and -1229 gives -600. Even 65535 units times 1000 fits an int.
    const int magnitude = (std::abs(fontUnits) * 1000 + 500) / UnitsPerEm;
    return fontUnits < 0 ? -magnitude : magnitude;
}

} // namespace folvanex
