/*
 * Builds a small TrueType font in memory as a list of tables and can hand it to an engine through
 * a temporary file. The constructor fills the list, and a test may then change an entry. Bytes
 * takes sizes and offsets from the list as it stands, so changes must come before that call.
 */
#include "tests/support/TestFont.h"

#include "platform/ByteWriter.h"
#include "tests/support/Support.h"

namespace folvanex {
namespace {

/// `words`, then zeros up to `size` bytes.
TBytes Words(std::initializer_list<int> words, size_t size = 0) {
    TByteWriter out(TByteOrder::BigEndian);
    for (const int word : words)
        out.WriteWord(word);
    // The minimum keeps the unsigned subtraction from wrapping when the words already fill `size`,
    // as with the default 0.
    out.WriteZeros(size - std::min(size, out.GetSize()));
    return out.TakeBytes();
}

TBytes NameTable(std::string_view name) {
    // The Windows record has length 0; the Macintosh record points at the text, which starts at
    // byte 30, right behind these 15 words.
    TBytes table = Words({0, 2, 30, 3, 1, 0x409, 6, 0, 0, 1, 0, 0, 6, static_cast<int>(name.size()), 0});
    table.insert(table.end(), name.begin(), name.end());
    return table;
}

// A segment with delta 0 maps a code to the glyph of the same number: "j" gives 106, past the four
// widths, and so takes the last one, 500. The range offset 8 of "i" counts from its own place,
// four words on, and lands on the final 2.
TBytes CharacterMap() {
    // clang-format off
    return Words({0, 1, 3, 1, 0, 12,
                  4, 0, 0, 14, 0, 0, 0,
                  'V', 'W', 'h', 'i', '~', u'—', 0xFFFF, 0, // end codes
                  ' ', 'W', 'X', 'i', 'j', u'–', 0xFFFF,    // start codes
                  0, 1 - 'W', 0, 0, 0, 1 - u'–', 1,         // deltas
                  0, 0, 0, 8, 0, 0, 0,                      // range offsets
                  2});                                      // the glyph of "i"
    // clang-format on
}

} // namespace

TTestFont::TTestFont(std::string_view postScriptName, int unitsPerEm)
    : Tables{
          {"name", NameTable(postScriptName)},
          {"head", Words({1, 0, 0, 0, 0, 0, 0, 0, 0, unitsPerEm, 0, 0, 0, 0, 0, 0, 0, 0, -30, -434, 1229, 950}, 54)},
          {"hhea", Words({1, 0, 800, -200, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4})},
          {"hmtx", Words({300, 0, 900, 0, 250, 0, 500, 0})},
          {"cmap", CharacterMap()},
          {"post", Words({3, 0, -13, 0x8000}, 32)},
      } {}

// The tag must be in the list, because the search result is used without a check.
TBytes& TTestFont::Table(std::string_view tag) {
    return std::ranges::find(Tables, tag, &std::pair<std::string, TBytes>::first)->second;
}

TBytes TTestFont::Bytes() const {
    TByteWriter out(TByteOrder::BigEndian);
    out.WriteBytes(Words({1, 0, static_cast<int>(Tables.size())}, 12));
    // With six tables the first one starts at 12 + 16 * 6 = 108.
    size_t offset = 12 + 16 * Tables.size();
    for (const auto& [tag, table] : Tables) {
        out.WriteText(tag);
        out.WriteLongWord(0);
        out.WriteLongWord(offset);
        out.WriteLongWord(table.size());
        offset += table.size();
    }
    for (const auto& [tag, table] : Tables)
        out.WriteBytes(table);
    return out.TakeBytes();
}

int TTestFont::AddTo(TFolvane& engine) const {
    const TTempFolder folder;
    return engine.AddFont(folder.Write("font.ttf", Bytes()));
}

} // namespace folvanex
