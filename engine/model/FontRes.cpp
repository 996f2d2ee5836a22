/*
 * Supplies a font's name for the PDF, copies fonts and narrows the range of character codes that
 * need widths.
 */
#include "engine/model/FontRes.h"

namespace folvanex {
namespace {

// clang-format off
constexpr std::array<std::string_view, StandardFontCount> StandardFontNames{
    "Courier",     "Courier-Bold",   "Courier-BoldOblique",   "Courier-Oblique",
    "Helvetica",   "Helvetica-Bold", "Helvetica-BoldOblique", "Helvetica-Oblique",
    "Times-Roman", "Times-Bold",     "Times-Italic",          "Times-BoldItalic",
    "Symbol",      "ZapfDingbats",
};
// clang-format on

} // namespace

// Used, FirstChar and LastChar are not copied; SetUsed has to fill them in the copy.
void TPDFFontRes::Assign(const TPDFFontRes& source) {
    FontNumber = source.FontNumber;
    Embed = source.Embed;
    Font.Assign(source.Font);
}

std::string_view TPDFFontRes::GetBaseFontName() const {
    // Standard numbers start at 1, so font 5 is entry 4, Helvetica. A number below 1 makes at()
    // throw.
    return IsTrueType(FontNumber) ? Font.PostScriptName : StandardFontNames.at(FontNumber - 1);
}

void TPDFFontRes::SetUsed(const TCharacterSet& used) {
    Used = used;
    // Codes 65 and 90 give the range 65 to 90. If no code is used, both ends stop at 255, so the
    // range still holds one code.
    FirstChar = 0;
    while (FirstChar < 255 && !Used[FirstChar])
        ++FirstChar;
    LastChar = 255;
    while (LastChar > FirstChar && !Used[LastChar])
        --LastChar;
}

} // namespace folvanex
