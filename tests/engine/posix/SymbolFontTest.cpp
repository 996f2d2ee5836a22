#include "platform/CodePage.h"
#include "tests/support/posix/PDFTools.h"

#include <regex>

namespace folvanex {
namespace {

const std::string Scripts = FOLVANEX_ENGINE_TEST_SCRIPTS;

/// Bytes from all over the range, far enough apart that the boxes of their glyphs differ clearly in height.
constexpr uint8_t Bytes[] = {0x21, 0x41, 0x57, 0x80, 0x95, 0xA9, 0xC8, 0xE9, 0xFF};
constexpr int FontSize = 50;
constexpr double PixelsPerPoint = 2;
/// Where the text is placed, in points from the bottom-left corner of the page.
constexpr double Left = 72;
constexpr double Top = 700;
/// In points from the top of the page.
constexpr double Baseline = 842 - Top + FontSize;

/// A rectangle in pixels, from the top-left corner of the page.
struct TBox {
    double Left;
    double Top;
    double Right;
};

/// What fontTools finds in the font for the glyph of code F000 + b.
struct TGlyph {
    int Advance;
    int XMin;
    int XMax;
    int YMax;
};

/// A font whose only map is a symbol one with codes F020 to F0FF, made by fontTools, written by us in one line of
/// text, and drawn by three readers.
class SymbolFont : public testing::Test {
protected:
    SymbolFont() {
        RunTool(Folder, "/usr/bin/python3 '" + Scripts + "/make-symbol-font.py' boxes.ttf");
        TFolvane engine;
        const int font = engine.AddFont(Folder.Path("boxes.ttf"));
        engine.SetEmbedFont(font, true);
        engine.AddPage(0);
        engine.Locate(1, engine.ApplyResource(1, engine.CreateText()), Left, Top);
        engine.SetTextFont(font);
        engine.SetTextSize(FontSize);
        std::u16string text;
        for (const uint8_t byte : Bytes)
            text += FromWindows1252(byte);
        engine.WriteText(text);
        engine.SaveToFile(Folder.Path("symbols"));
        PDF = AsText(Folder.Read("symbols.pdf"));

        std::string codes;
        for (const uint8_t byte : Bytes)
            codes += std::to_string(0xF000 + byte) + ",";
        Folder.Write("glyphs.py", AsBytes(R"(from fontTools.ttLib import TTFont
font = TTFont("boxes.ttf")
for code in ()" + codes + R"():
    name = font["cmap"].getcmap(3, 0).cmap[code]
    glyph = font["glyf"][name]
    print(font["hmtx"][name][0], glyph.xMin, glyph.xMax, glyph.yMax)
)"));
        std::istringstream glyphs(RunTool(Folder, "/usr/bin/python3 glyphs.py"));
        for (TGlyph glyph; glyphs >> glyph.Advance >> glyph.XMin >> glyph.XMax >> glyph.YMax;)
            Glyphs.push_back(glyph);
    }

    /// The font's own glyphs, one after the other at their advances.
    std::vector<TBox> ExpectedBoxes() const {
        // The font has 1000 units to the em.
        const double pixelsPerUnit = FontSize * PixelsPerPoint / 1000;
        std::vector<TBox> boxes;
        double pen = Left * PixelsPerPoint;
        for (const TGlyph& glyph : Glyphs) {
            boxes.push_back({pen + glyph.XMin * pixelsPerUnit, Baseline * PixelsPerPoint - glyph.YMax * pixelsPerUnit,
                             pen + glyph.XMax * pixelsPerUnit});
            pen += glyph.Advance * pixelsPerUnit;
        }
        return boxes;
    }

    /// The boxes of ink that a reader drew on the baseline, from left to right.
    std::vector<TBox> DrawnBoxes(const std::string& ppmCommand) const {
        const TBitmap page = FromPPM(AsBytes(RunTool(Folder, ppmCommand)));
        const int baseline = static_cast<int>(Baseline * PixelsPerPoint);
        // For each column, the top of the ink that stands on the baseline, or the baseline where there is none.
        std::vector<int> tops(page.GetWidth(), baseline);
        for (int y = baseline - 1; y >= 0; --y) {
            const std::vector<TColor> row = page.GetRowColors(y);
            for (int x = 0; x < page.GetWidth(); ++x) {
                const bool inked = RedOf(row[x]) + GreenOf(row[x]) + BlueOf(row[x]) < 3 * 128;
                if (inked && tops[x] == y + 1)
                    tops[x] = y;
            }
        }

        std::vector<TBox> boxes;
        for (int x = 0; x < page.GetWidth();) {
            if (tops[x] == baseline) {
                ++x;
                continue;
            }
            TBox& box = boxes.emplace_back(TBox{static_cast<double>(x), static_cast<double>(tops[x]), 0});
            for (; x < page.GetWidth() && tops[x] != baseline; ++x)
                box.Top = std::min<double>(box.Top, tops[x]);
            box.Right = x;
        }
        return boxes;
    }

    /// Whether the boxes match those of the font's glyphs to a pixel and a half, which is what drawing tolerates.
    testing::AssertionResult DrawsTheFontsGlyphs(const std::string& ppmCommand) const {
        const std::vector<TBox> drawn = DrawnBoxes(ppmCommand);
        const std::vector<TBox> expected = ExpectedBoxes();
        const auto near = [](const TBox& a, const TBox& b) {
            return std::abs(a.Left - b.Left) <= 1.5 && std::abs(a.Top - b.Top) <= 1.5 &&
                   std::abs(a.Right - b.Right) <= 1.5;
        };
        if (drawn.size() == expected.size() && std::ranges::equal(drawn, expected, near))
            return testing::AssertionSuccess();
        testing::AssertionResult failure = testing::AssertionFailure();
        failure << "drawn (left, top, right):";
        for (const TBox& box : drawn)
            failure << " (" << box.Left << ", " << box.Top << ", " << box.Right << ")";
        failure << "\nexpected:";
        for (const TBox& box : expected)
            failure << " (" << box.Left << ", " << box.Top << ", " << box.Right << ")";
        return failure;
    }

    TTempFolder Folder;
    std::string PDF;
    std::vector<TGlyph> Glyphs;
};

TEST_F(SymbolFont, DeclaresTheAdvancesOfItsGlyphs) {
    ASSERT_EQ(Glyphs.size(), std::size(Bytes));
    std::smatch font;
    ASSERT_TRUE(std::regex_search(PDF, font, std::regex(R"(/Subtype /TrueType\r/FirstChar (\d+)\r[^>]*>>)")));
    EXPECT_EQ(font.str().find("/Encoding"), std::string::npos);
    EXPECT_NE(PDF.find("/Flags 4\r"), std::string::npos);

    std::smatch widths;
    ASSERT_TRUE(std::regex_search(PDF, widths, std::regex(R"(/Widths \[ ([^\]]*)\])")));
    std::istringstream list(widths[1]);
    const std::vector<int> declared{std::istream_iterator<int>(list), std::istream_iterator<int>()};
    for (size_t i = 0; i < std::size(Bytes); ++i)
        EXPECT_EQ(declared.at(Bytes[i] - std::stoi(font[1])), Glyphs[i].Advance) << int{Bytes[i]};
}

TEST_F(SymbolFont, IsDrawnWithTheGlyphsThatTheBytesSelect) {
    EXPECT_TRUE(PassesQPDF(PDF));
    EXPECT_TRUE(PassesMuPDF(PDF));
    EXPECT_TRUE(DrawsTheFontsGlyphs("pdftoppm -r 144 -aa no -aaVector no symbols.pdf"));
    EXPECT_TRUE(DrawsTheFontsGlyphs("mutool draw -q -r 144 -A 0 -o page.ppm symbols.pdf && cat page.ppm"));
    EXPECT_TRUE(DrawsTheFontsGlyphs("node '" + Scripts +
                                    "/render-with-pdfjs.mjs' '" FOLVANEX_NODE_MODULES
                                    "' symbols.pdf 2 page.ppm && cat page.ppm"));
}

} // namespace
} // namespace folvanex
