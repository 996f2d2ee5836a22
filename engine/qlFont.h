#pragma once

#include "platform/Stream.h"

#include <array>
#include <memory>
#include <optional>
#include <string>

namespace folvanex {

using TFontMemoryStream = TMemoryStream;

/// A TrueType font file, with what is needed to measure text in it and to describe it in a PDF. Metrics are in
/// thousandths of an em, and all are 0 while no font is loaded.
class TqlFont {
public:
    struct TTableEntry {
        std::string Tag;
        uint32_t Offset = 0;
        uint32_t Length = 0;
    };

    /// Tells whether the font is usable: one with CFF outlines is not. Raises only when memory runs out.
    bool LoadFromFile(std::u16string_view fileName);
    /// The same for a file's bytes.
    bool LoadFromBytes(TBytes file);
    /// The two share the file's bytes, which never change.
    void Assign(const TqlFont& source) { *this = source; }

    /// A code below 256 is a byte of 8-bit text. The PDF declares a font with a Unicode character map as WinAnsi, so
    /// that map is searched for the byte's character in code page 1252. A symbol font takes the byte as its own code,
    /// which its map holds either as it is or, as is usual, at F000 plus the byte. Any higher code is searched for as
    /// it is.
    int GetCharWidth(uint16_t code) const { return code < ByteWidths.size() ? ByteWidths[code] : LookUpWidth(code); }
    /// Searches the character map for the code as it is.
    uint16_t CharToGlyph(uint16_t code) const;
    /// Whether the character map holds the font's own codes rather than Unicode characters.
    bool IsSymbolic() const { return Loaded && !IsUnicodeMap; }

    int GetAscent() const { return Scaled(Ascender); }
    int GetDescent() const { return Scaled(Descender); }
    int GetBBoxLeft() const { return Scaled(XMin); }
    int GetBBoxBottom() const { return Scaled(YMin); }
    int GetBBoxRight() const { return Scaled(XMax); }
    int GetBBoxTop() const { return Scaled(YMax); }

    TByteSpan GetFontData() const { return FontData ? FontData->Bytes() : TByteSpan(); }
    size_t GetFontDataSize() const { return GetFontData().size(); }

    /// The last entry with that tag.
    std::optional<TTableEntry> FindTable(std::string_view tag) const;

    std::string PostScriptName;
    /// In degrees.
    double ItalicAngle = 0;

private:
    struct TCmapSegment {
        uint16_t EndCode = 0;
        uint16_t StartCode = 0;
        uint16_t IdDelta = 0;
        uint16_t IdRangeOffset = 0;
    };

    // Bytes beyond the end of the file read as 0.
    uint16_t ReadWordBE(uint64_t position) const;
    uint32_t ReadLongWordBE(uint64_t position) const;

    bool ParseTables();
    /// Returns the sfnt version, as four characters.
    std::string ReadDirectory();
    /// A PDF holds a font with CFF outlines only as another kind of font than TrueType, so such a font is refused.
    bool HasCFFOutlines(std::string_view version) const;
    bool ReadName(const TTableEntry& table);
    bool ReadHead(const TTableEntry& table);
    bool ReadHhea(const TTableEntry& table);
    bool ReadHmtx(const TTableEntry& table);
    bool ReadCmap(const TTableEntry& table);
    bool ReadSegments(uint64_t subtable);
    bool ReadPost(const TTableEntry& table);

    /// The code under which the character map holds a byte of 8-bit text.
    uint16_t CodeOfByte(uint8_t byte) const;
    int LookUpWidth(uint16_t code) const;
    int Scaled(int fontUnits) const;

    std::shared_ptr<const TFontMemoryStream> FontData;
    std::vector<TTableEntry> Directory;
    uint16_t NumberOfHMetrics = 0;
    uint16_t UnitsPerEm = 0;
    /// By glyph, in font units.
    std::vector<uint16_t> AdvanceWidths;
    std::vector<TCmapSegment> Segments;
    /// Where the character map's idRangeOffset array ends.
    uint64_t GlyphIdArrayPos = 0;
    /// False for a symbol font's map, whose codes are the font's own.
    bool IsUnicodeMap = false;
    bool Loaded = false;
    int16_t XMin = 0;
    int16_t YMin = 0;
    int16_t XMax = 0;
    int16_t YMax = 0;
    int16_t Ascender = 0;
    int16_t Descender = 0;
    /// The widths of the codes that 8-bit text can hold, worked out once.
    std::array<int, 256> ByteWidths{};
};

} // namespace folvanex
