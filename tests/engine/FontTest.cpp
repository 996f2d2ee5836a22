/*
 * Checks how TrueType files are read into metrics and how fonts are declared in the finished PDF.
 * TTestFont makes a font in memory, whose tables a test may change before taking its bytes. Those
 * bytes go straight to a TqlFont, to look at widths and glyphs, or through AddTo into an engine,
 * to look at measured text and at the font objects in its output. The object numbers expected
 * there depend on the order in which the engine writes its objects.
 */
#include "tests/support/Documents.h"
#include "tests/support/TestFont.h"

namespace folvanex {
namespace {

TEST(Font, GivesMetricsInThousandthsOfAnEm) {
    TqlFont font;
    ASSERT_TRUE(font.LoadFromBytes(TTestFont("Name", 2048).Bytes()));
    EXPECT_EQ(font.PostScriptName, "Name");
    EXPECT_EQ(font.ItalicAngle, -12.5);
    EXPECT_EQ(std::tuple(font.GetBBoxLeft(), font.GetBBoxBottom(), font.GetBBoxRight(), font.GetBBoxTop()),
              std::tuple(-14, -212, 600, 464));
    // Fractions are dropped toward zero: 800 * 1000 / 2048 = 390.6 gives 390, and -200 comes to
    // -97.7 and gives -97.
    EXPECT_EQ(std::tuple(font.GetAscent(), font.GetDescent()), std::tuple(390, -97));

    // W, i and A are 900, 250 and 500 units wide, so W gives 900 * 1000 / 2048 = 439.45, cut to
    // 439. The last three codes have no glyph and share a width of 300 units, 146.48, cut to 146.
    const std::pair<uint16_t, int> widths[] = {{'W', 439}, {'i', 122}, {'A', 244},
                                               {31, 146},  {200, 146}, {0x4E00, 146}};
    for (const auto& [code, width] : widths)
        EXPECT_EQ(font.GetCharWidth(code), width) << code;
}

TEST(Font, FindsTheBytesOfTextAsWinAnsiCharacters) {
    // A symbol font's map holds the font's own codes.
    TTestFont symbols;
    symbols.Table("cmap")[7] = 0;
    // Windows-1252 has the en dash at 0x96 and the em dash at 0x97, so the ordinary font finds
    // them under their Unicode values. The symbol font does not translate the byte and finds
    // nothing there. 0x81 stands for no character, and 300 is the width of a missing one.
    const struct {
        uint16_t Code;
        int Width;
        int SymbolWidth;
    } cases[] = {{0x96, 900, 300}, {0x97, 250, 300}, {0x81, 300, 300}, {u'–', 900, 900}, {'W', 900, 900}};
    TqlFont font;
    TqlFont symbolFont;
    ASSERT_TRUE(font.LoadFromBytes(TTestFont().Bytes()) && symbolFont.LoadFromBytes(symbols.Bytes()));
    for (const auto& each : cases) {
        EXPECT_EQ(std::tuple(font.GetCharWidth(each.Code), symbolFont.GetCharWidth(each.Code)),
                  std::tuple(each.Width, each.SymbolWidth))
            << each.Code;
    }

    TFolvane engine;
    engine.CreateText();
    engine.SetTextFont(TTestFont().AddTo(engine));
    // At the default size of 10 the dashes take 9 and 2.5 points.
    EXPECT_DOUBLE_EQ(engine.GetTextLineWidth(u"–—"), 11.5);
}

/// The test font with a symbol map that holds the codes F020 to F0FF only, as symbol fonts usually do: F057 has the
/// glyph of "W" (900 units), F058 that of "i" (250), and the others the last width (500).
TTestFont SymbolFont() {
    TTestFont font("Symbols");
    font.Table("cmap") = Hex("0000 0001 0003 0000 0000 000C"
                             "0004 0000 0000 0004 0000 0000 0000"
                             "F0FF FFFF 0000 F020 FFFF 0FAA 0001 0000 0000");
    return font;
}

/// A document of one page that shows the text in the font.
std::string PDFOfText(const TTestFont& file, std::u16string_view text) {
    TFolvane engine;
    engine.AddPage(0);
    engine.ApplyResource(1, engine.CreateText());
    engine.SetTextFont(file.AddTo(engine));
    engine.WriteText(text);
    return PDFOf(engine);
}

TEST(Font, FindsTheBytesOfSymbolTextAboveF000) {
    TqlFont font;
    ASSERT_TRUE(font.LoadFromBytes(SymbolFont().Bytes()));
    // A code that fits in a byte is found at 0xF000 plus the code: 'W' (0x57) at 0xF057. Codes
    // that already lie up there are found as they stand. 0x1F falls below the first mapped code
    // and 0x100 is no byte, so both get the missing width of 300.
    const std::pair<uint16_t, int> widths[] = {{'W', 900},  {'X', 250},    {' ', 500},    {0xFF, 500},
                                               {0x1F, 300}, {0xF057, 900}, {0xF01F, 300}, {0x100, 300}};
    for (const auto& [code, width] : widths)
        EXPECT_EQ(font.GetCharWidth(code), width) << code;
    EXPECT_TRUE(font.IsSymbolic());

    TFolvane engine;
    engine.CreateText();
    engine.SetTextFont(SymbolFont().AddTo(engine));
    // Each W takes 9 points at size 10, so measuring in the engine uses the same lookup.
    EXPECT_DOUBLE_EQ(engine.GetTextLineWidth(u"WWW"), 27);
}

TEST(FontObjects, DeclareASymbolFontAsSymbolicWithoutAnEncoding) {
    const std::string pdf = PDFOfText(SymbolFont(), u"WXY");
    // 87 to 89 are W, X and Y as written, not 0xF057 to 0xF059. The descriptor's flag 4 means
    // symbolic, where an ordinary font has 32.
    EXPECT_EQ(ObjectOf(pdf, 6), "<< /Type /Font\n/Subtype /TrueType\n/FirstChar 87\n/LastChar 89\n"
                                "/Widths [ 900 250 500 ]\n/BaseFont /Symbols\n/FontDescriptor 7 0 R\n>>\n");
    EXPECT_EQ(ObjectOf(pdf, 7),
              "<< /Type /FontDescriptor\n/Ascent 800\n/CapHeight 0\n/Descent -200\n/Flags 4\n"
              "/FontBBox [ -30 -434 1229 950 ]\n/FontName /Symbols\n/ItalicAngle -13\n/StemV 0\n>>\n");
}

TEST(Font, IsRefusedWhenATableIsUnusable) {
    // Each change is made to a fresh font, so one fault at a time is tried. Tables that are too
    // long are refused like those that are too short, and a second, empty head spoils the font
    // although the first one is intact.
    const std::pair<const char*, void (*)(TTestFont&)> faults[] = {
        {"no Macintosh name", [](TTestFont& font) { font.Table("name")[19] = 3; }},
        {"name beyond the file", [](TTestFont& font) { font.Table("name")[26] = 0x7F; }},
        {"long head", [](TTestFont& font) { font.Table("head").resize(56); }},
        {"no units", [](TTestFont& font) { font = TTestFont("Test", 0); }},
        {"long hhea", [](TTestFont& font) { font.Table("hhea").resize(38); }},
        {"short hmtx", [](TTestFont& font) { font.Table("hmtx").resize(15); }},
        {"no Windows map", [](TTestFont& font) { font.Table("cmap")[7] = 10; }},
        {"map of format 6", [](TTestFont& font) { font.Table("cmap")[13] = 6; }},
        {"no post", [](TTestFont& font) { font.Tables.pop_back(); }},
        {"a later, empty head", [](TTestFont& font) { font.Tables.emplace_back("head", TBytes()); }},
    };
    for (const auto& [name, damage] : faults) {
        TTestFont file;
        damage(file);
        TqlFont font;
        EXPECT_FALSE(font.LoadFromBytes(file.Bytes())) << name;
        // A refused font must not keep values that were read before the fault was met.
        EXPECT_EQ(std::tuple(font.GetCharWidth('A'), font.GetAscent(), font.CharToGlyph('A')), std::tuple(0, 0, 0));
    }

    TFolvane engine;
    const TTempFolder folder;
    EXPECT_EQ(engine.AddFont(folder.Path("missing.ttf")), 0);
    EXPECT_EQ(engine.AddFont(folder.Write("short.ttf", TByteSpan(TTestFont().Bytes()).first(40))), 0);
    // Numbers 1 to 14 belong to the standard fonts, so 15 shows that the two failed additions used
    // up no number.
    EXPECT_EQ(TTestFont().AddTo(engine), 15);
}

TEST(Font, IsRefusedWithCFFOutlines) {
    const auto withTables = [](std::initializer_list<std::string_view> tags) {
        TTestFont font;
        for (const std::string_view tag : tags)
            font.Tables.emplace_back(tag, TBytes(4));
        return font.Bytes();
    };
    TBytes openType = TTestFont().Bytes();
    // The version is the first four bytes of the file. OTTO there is enough for a refusal, with
    // the tables unchanged.
    std::ranges::copy(std::string_view("OTTO"), openType.begin());
    const std::tuple<const char*, TBytes, bool> cases[] = {
        {"version OTTO", openType, false},
        {"CFF", withTables({"CFF "}), false},
        {"CFF2", withTables({"CFF2"}), false},
        {"CFF beside glyf", withTables({"CFF ", "glyf"}), true},
    };
    for (const auto& [name, file, loads] : cases) {
        TqlFont font;
        EXPECT_EQ(font.LoadFromBytes(file), loads) << name;
    }
}

TEST(FontObjects, DeclareTheWidthsOfAllPlacedCharacters) {
    TFolvane engine;
    // The length is given because the name contains a NUL, which would end a plain C string. In
    // the PDF name the NUL is left out and the other special bytes become # and two hex digits,
    // such as #20 for the space.
    const TTestFont file(std::string_view("A B/(x)#\0\xE9", 10));
    const int font = file.AddTo(engine);
    engine.SetEmbedFont(font, true);
    engine.AddPage(0);
    engine.ApplyResource(1, engine.CreateText());
    // This is written in font 5, yet it counts for the TrueType font's widths too: they run from
    // 86 (V) to 90 (Z), with 0 for X and Y, which do not occur.
    engine.WriteText(u"Z");
    engine.SetTextFont(font);
    engine.WriteText(u"VW");
    engine.SetTextFont(13);
    // Even an empty text in font 13 gets that font declared.
    engine.WriteText(u"");
    engine.CreateText();
    // This text is on no page, so its letters, which lie beyond Z, do not widen the range.
    engine.WriteText(u"never placed");

    const std::string pdf = PDFOf(engine);
    EXPECT_NE(ObjectOf(pdf, 3).find("/Font <<\n/SF5 6 0 R \n/TT1 7 0 R \n/SF13 10 0 R \n>>\n"), std::string::npos);
    EXPECT_EQ(ObjectOf(pdf, 6),
              "<< /Type /Font\n/Subtype /Type1\n/Name /SF5\n/BaseFont /Helvetica\n/Encoding /WinAnsiEncoding\n>>\n");
    EXPECT_EQ(ObjectOf(pdf, 7), "<< /Type /Font\n/Subtype /TrueType\n/FirstChar 86\n/LastChar 90\n"
                                "/Widths [ 500 900 0 0 500 ]\n/Encoding /WinAnsiEncoding\n"
                                "/BaseFont /A#20B#2F#28x#29#23#E9\n/FontDescriptor 8 0 R\n>>\n");
    EXPECT_EQ(ObjectOf(pdf, 8), "<< /Type /FontDescriptor\n/Ascent 800\n/CapHeight 0\n/Descent -200\n/Flags 32\n"
                                "/FontBBox [ -30 -434 1229 950 ]\n/FontName /A#20B#2F#28x#29#23#E9\n"
                                "/ItalicAngle -13\n/StemV 0\n/FontFile2 9 0 R\n>>\n");
    // Length1 is the size before compression. The text found here ends where the compressed data
    // begins, so inflating from there must give back the font file byte for byte.
    const std::string lengths = " /Length1 " + std::to_string(file.Bytes().size()) + " >>\rstream\r\n";
    EXPECT_EQ(Inflate(AsBytes(pdf).subspan(pdf.find(lengths) + lengths.size())), file.Bytes());
    EXPECT_EQ(ObjectOf(pdf, 10), "<< /Type /Font\n/Subtype /Type1\n/Name /SF13\n/BaseFont /Symbol\n>>\n");
}

TEST(FontObjects, WithoutCharactersHaveOneWidth) {
    const std::string pdf = PDFOfText(TTestFont(), u"");
    // Without characters the range shrinks to code 255 with width 0 instead of being left out. The
    // raw output is searched here, where these lines end in a carriage return.
    EXPECT_NE(pdf.find("/FirstChar 255\r/LastChar 255\r/Widths [ 0 ]\r"), std::string::npos);
    EXPECT_EQ(pdf.find("/FontFile2"), std::string::npos);
}

} // namespace
} // namespace folvanex
