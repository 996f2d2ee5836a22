#pragma once

#include "engine/model/Resource.h"
#include "engine/qlFont.h"

#include <array>

namespace folvanex {

/// Font numbers up to this one are the standard Type 1 fonts; the loaded TrueType fonts follow.
constexpr int StandardFontCount = 14;

constexpr bool IsTrueType(int fontNumber) {
    return fontNumber > StandardFontCount;
}

/// A flag for each character code.
using TCharacterSet = std::array<bool, 256>;

class TPDFFontRes final : public TPDFResource {
public:
    explicit TPDFFontRes(int fontNumber) : FontNumber(fontNumber) {}

    bool LoadFont(std::u16string_view fileName) { return Font.LoadFromFile(fileName); }
    /// Copies the number, the font and whether it is embedded.
    void Assign(const TPDFFontRes& source);

    bool GetEmbed() const { return Embed; }
    /// A standard font is never embedded.
    void SetEmbed(bool value) { Embed = value && IsTrueType(FontNumber); }

    std::string_view GetBaseFontName() const;

    /// Sets Used, FirstChar and LastChar.
    void SetUsed(const TCharacterSet& used);

    int FontNumber;
    /// Loaded only for a TrueType font.
    TqlFont Font;

    // The codes that need a width in the PDF. Only the writer's copies of the fonts carry these.
    TCharacterSet Used{};
    uint16_t FirstChar = 0;
    uint16_t LastChar = 0;

private:
    bool Embed = false;
};

/// The loaded TrueType fonts.
class TFontList : public TObjList<TPDFFontRes> {
public:
    /// Null for a number that is not that of a loaded font.
    TPDFFontRes* FindFont(int fontNumber) const {
        return IsTrueType(fontNumber) ? Get(fontNumber - StandardFontCount) : nullptr;
    }
};

} // namespace folvanex
