/*
 * Writes a font as one to three consecutive objects: the dictionary at ObjectNumber, a TrueType
 * font's descriptor at the next number, and the embedded file at the one after. The references
 * between them are computed from these fixed offsets. ObjectNumber must therefore be set
 * beforehand, with as many numbers kept free as FontObjectCount tells.
 */
#include "engine/pdf/FontObjects.h"

#include "platform/Zlib.h"

#include <cmath>

namespace folvanex {
namespace {

/// Symbol and ZapfDingbats have encodings of their own; under WinAnsi, readers find none of their glyphs.
constexpr int FirstSymbolicFont = 13;

// Of a font descriptor's flags: whether the font's characters lie outside the standard Latin set.
constexpr int SymbolicFlag = 4;
constexpr int NonsymbolicFlag = 32;

void WriteStandardFont(TPDFOutput& out, const TPDFFontRes& font) {
    out.BeginObject(font.ObjectNumber);
    out.Line("<< /Type /Font");
    out.Line("/Subtype /Type1");
    out.Line("/Name ", FontResourceName(font.FontNumber));
    out.Line("/BaseFont ", TName{font.GetBaseFontName()});
    if (font.FontNumber < FirstSymbolicFont)
        out.Line("/Encoding /WinAnsiEncoding");
    out.Line(">>");
    out.EndObject();
}

void WriteTrueTypeFont(TPDFOutput& out, const TPDFFontRes& font) {
    out.BeginObject(font.ObjectNumber);
    out.Line("<< /Type /Font");
    out.Line("/Subtype /TrueType");
    out.Line("/FirstChar ", font.FirstChar);
    out.Line("/LastChar ", font.LastChar);
    out.Text("/Widths [ ");
    // The counter has 16 bits because a byte would wrap at 255 and never pass a LastChar of 255.
    // Readers find a width by its distance from FirstChar, so an unused code still needs its
    // entry, a 0: with codes 32 and 34 used out of 32 to 34, the middle one of three widths is 0.
    for (uint16_t code = font.FirstChar; code <= font.LastChar; ++code)
        out.Text(font.Used[code] ? static_cast<uint16_t>(font.Font.GetCharWidth(code)) : 0, " ");
    out.Line("]");
    // Without an encoding, readers take each byte of a symbol font's text as the font's own code.
    if (!font.Font.IsSymbolic())
        out.Line("/Encoding /WinAnsiEncoding");
    out.Line("/BaseFont ", TName{font.GetBaseFontName()});
    out.Line("/FontDescriptor ", TReference{font.ObjectNumber + 1});
    out.Line(">>");
    out.EndObject();
}

void WriteDescriptor(TPDFOutput& out, const TPDFFontRes& font) {
    const TqlFont& file = font.Font;
    // Reads the low 16 bits as a signed number, so 65324 is written as -212.
    const auto metric = [](int value) { return static_cast<int16_t>(value); };
    out.BeginObject(font.ObjectNumber + 1);
    out.Line("<< /Type /FontDescriptor");
    out.Line("/Ascent ", metric(file.GetAscent()));
    out.Line("/CapHeight 0");
    out.Line("/Descent ", metric(file.GetDescent()));
    out.Line("/Flags ", file.IsSymbolic() ? SymbolicFlag : NonsymbolicFlag);
    out.Line("/FontBBox [ ", metric(file.GetBBoxLeft()), " ", metric(file.GetBBoxBottom()), " ",
             metric(file.GetBBoxRight()), " ", metric(file.GetBBoxTop()), " ]");
    out.Line("/FontName ", TName{font.GetBaseFontName()});
    out.Line("/ItalicAngle ", std::lround(file.ItalicAngle));
    out.Line("/StemV 0");
    if (font.GetEmbed())
        out.Line("/FontFile2 ", TReference{font.ObjectNumber + 2});
    out.Line(">>");
    out.EndObject();
}

void WriteFontFile(TPDFOutput& out, const TPDFFontRes& font) {
    // Compressed first, because the length goes into the dictionary ahead of the data. Length1 is
    // the size after decompression.
    TBytes compressed = Deflate(font.Font.GetFontData());
    out.BeginObject(font.ObjectNumber + 2);
    out.Line("<< /Filter /FlateDecode");
    out.Line("/Length ", compressed.size(), " /Length1 ", font.Font.GetFontDataSize(), " >>");
    out.Stream(std::move(compressed));
    out.EndObject();
}

} // namespace

// The prefixes keep the two numberings apart: font 5 is /SF5, and font StandardFontCount + 5 is
// /TT5. The page's resources and its content stream have to use the same name.
std::string FontResourceName(int fontNumber) {
    return IsTrueType(fontNumber) ? "/TT" + std::to_string(fontNumber - StandardFontCount)
                                  : "/SF" + std::to_string(fontNumber);
}

int FontObjectCount(const TPDFFontRes& font) {
    // Each condition adds 0 or 1, so an embedded TrueType font gives 3. Keep this in step with
    // WriteFontObjects, or object numbers would collide or stay unused.
    return 1 + IsTrueType(font.FontNumber) + font.GetEmbed();
}

void WriteFontObjects(TPDFOutput& out, const TPDFFontRes& font) {
    if (!IsTrueType(font.FontNumber))
        return WriteStandardFont(out, font);
    WriteTrueTypeFont(out, font);
    WriteDescriptor(out, font);
    if (font.GetEmbed())
        WriteFontFile(out, font);
}

} // namespace folvanex
