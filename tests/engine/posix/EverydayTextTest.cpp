/*
 * Builds one page of wrapped, centred, underlined and linked text and has other programs judge the
 * saved file. The fixture's constructor writes text.pdf into a temporary folder and keeps its
 * bytes in PDF; it runs anew for each test, so the tests share no document. Some tests search
 * those bytes, others run command-line tools in the folder and compare what they report with the
 * constants here or with values that fontTools reads from the font itself. Changing a text or
 * position in the constructor can therefore upset a test that samples that spot.
 */
#include "platform/CodePage.h"
#include "tests/support/posix/PDFTools.h"

#include <regex>

namespace folvanex {
namespace {

const std::string FontFile = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";
// Each of these also occurs in the first text of the page.
constexpr std::u16string_view Punctuation = u"’—€…•“”–";
constexpr std::u16string_view Title = u"Price 5€ – “quoted”";

// Puts the resource on page 1 and moves that placement. ApplyResource returns the index that
// Locate needs; what is written afterwards still reaches the resource.
void Place(TFolvane& engine, int resource, double x, double y) {
    engine.Locate(1, engine.ApplyResource(1, resource), x, y);
}

/// The link texts and their URLs.
const std::pair<std::u16string_view, std::string_view> Links[] = {
    {u"then linked ones follow over two lines", "https://example.org/centred"},
    {u"documentation appended here, which wraps onto another line", "https://example.org/appended"},
    {u"clickable nonetheless", "https://example.org/mixed"},
};

/// Ordinary text in a TrueType font, as a new user would write it, judged by Poppler, MuPDF, qpdf and fontTools.
class EverydayText : public testing::Test {
protected:
    EverydayText() {
        TFolvane engine;
        engine.AddPage(0);
        engine.Title = Title;
        const int font = engine.AddFont(FromUTF8(FontFile));
        engine.SetEmbedFont(font, true);

        Place(engine, engine.CreateText(), 40, 800);
        engine.SetTextFont(font);
        engine.WriteText(u"Don’t stop — 5€ … • “quoted” – end");

        // A wide line, whose width must not reach the underline drawn after it.
        Place(engine, engine.CreateGraphic(), 0, 0);
        engine.SetLineWidth(8);
        engine.DrawLine(40, 100, 500, 100);
        Place(engine, engine.CreateText(), 40, 760);
        engine.SetTextFont(font);
        engine.SetTextSize(20);
        engine.SetTextColor(MakeColor(255, 0, 0));
        engine.SetTextUnderline(true);
        // The gap between the letters is wide enough that at x = 100 the underline is the only
        // ink.
        engine.WriteText(u"a                    b");

        Place(engine, engine.CreateText(), 300, 700);
        engine.SetTextFont(font);
        engine.SetTextAlign(taCenter);
        engine.SetTextMaxWidth(200);
        engine.WriteText(u"Centred words come first, ");
        // AppendText belongs to the engine and not to one text, so it is switched off again before
        // the next text begins.
        engine.AppendText = true;
        engine.WriteLink(Links[0].first, FromUTF8(Links[0].second));
        engine.AppendText = false;

        Place(engine, engine.CreateText(), 40, 640);
        engine.SetTextFont(font);
        engine.SetTextMaxWidth(200);
        engine.WriteText(u"Read the ");
        engine.AppendText = true;
        engine.WriteLink(Links[1].first, FromUTF8(Links[1].second));
        engine.AppendText = false;

        // No font is set here, so this text and its link stay in the font that a new text starts
        // with.
        Place(engine, engine.CreateText(), 40, 560);
        engine.WriteText(u"Text in a standard font");
        engine.WriteLink(Links[2].first, FromUTF8(Links[2].second));

        engine.SaveToFile(Folder.Path("text"));
        PDF = AsText(Folder.Read("text.pdf"));
    }

    /// Runs a fontTools script that has `font` open.
    std::string AskFontTools(const std::string& script) const {
        // The script stands in single quotes for the shell, so it must use double quotes for its
        // own strings.
        return RunTool(Folder, "/usr/bin/python3 -c 'from fontTools.ttLib import TTFont\nfont = TTFont(\"" + FontFile +
                                   "\")\n" + script + "'");
    }

    /// The rectangles of the link annotations to `url`.
    std::vector<TPageBox> LinkBoxes(std::string_view url) const {
        // A link that wraps can have more than one rectangle.
        std::vector<TPageBox> boxes;
        for (const auto& [target, box] : LinkRectangles(PDF)) {
            if (target == url)
                boxes.push_back(box);
        }
        return boxes;
    }

    TTempFolder Folder;
    std::string PDF;
};

TEST_F(EverydayText, PassesTheCheckers) {
    EXPECT_TRUE(PassesQPDF(PDF));
    EXPECT_TRUE(PassesMuPDF(PDF));
}

TEST_F(EverydayText, DeclaresTheWidthsOfPunctuation) {
    std::smatch widths;
    // A dot does not match a CR in this regex syntax, so ".*\r" covers just the one line between
    // /FirstChar and /Widths. The first group is the first code, the second the list.
    ASSERT_TRUE(std::regex_search(PDF, widths,
                                  std::regex(R"(/Subtype /TrueType\r/FirstChar (\d+)\r.*\r/Widths \[ ([^\]]*)\])")));
    std::istringstream list(widths[2]);
    const std::vector<int> declared{std::istream_iterator<int>(list), std::istream_iterator<int>()};

    // Makes a Python tuple of decimal code points, beginning with 8217 for the apostrophe.
    std::string codes;
    for (const char16_t character : Punctuation)
        codes += std::to_string(character) + ",";
    std::istringstream advances(AskFontTools("for code in (" + codes +
                                             "):\n"
                                             "    advance = font[\"hmtx\"][font.getBestCmap()[code]][0]\n"
                                             "    print((advance * 1000 + 500) // font[\"head\"].unitsPerEm)"));
    for (const char16_t character : Punctuation) {
        int advance = 0;
        advances >> advance;
        // The list is indexed by the character's byte, less the first code: byte 128 with a first
        // code of 32 is entry 96. The cast matters because char may be signed, and at() fails the
        // test if the list is too short.
        const auto code = static_cast<uint8_t>(ToAnsi({&character, 1}).front());
        EXPECT_EQ(declared.at(code - std::stoi(widths[1])), advance) << ToUTF8({&character, 1});
    }
}

TEST_F(EverydayText, UnderlinesAsThinlyAsTheFontDoes) {
    // At 144 dpi, under the spaces between "a" and "b": the run is 20 points high, and its baseline 740 points up.
    const TBitmap page = FromPPM(AsBytes(RunTool(Folder, "pdftoppm -r 144 -aa no -aaVector no text.pdf")));
    int rows = 0;
    // A height y in points is row (842 - y) * 2, so this scans rows 164 to 223.
    for (int y = (842 - 760) * 2; y < (842 - 730) * 2; ++y)
        rows += page.GetRowColors(y)[2 * 100] != clWhite;
    const double thickness =
        std::stod(AskFontTools("print(font[\"post\"].underlineThickness / font[\"head\"].unitsPerEm)"));
    EXPECT_GE(rows, 1);
    // The thickness is a share of the font size, so times 20 points and 2 pixels it gives rows,
    // with one more for edges between pixels. The 8-point width of the earlier line would give
    // about 16.
    EXPECT_LE(rows, thickness * 20 * 2 + 1);
}

TEST_F(EverydayText, CoversEveryLinkedWord) {
    const std::multimap<std::string, TPageBox> words = WordBoxes(Folder, "text.pdf");
    for (const auto& [text, url] : Links) {
        const std::vector<TPageBox> links = LinkBoxes(url);
        ASSERT_FALSE(links.empty()) << url;
        std::istringstream linked(ToUTF8(text));
        for (std::string word; linked >> word;) {
            // The word must be unique on the page, or its box could belong to another place. New
            // link texts therefore need words not used elsewhere.
            ASSERT_EQ(words.count(word), 1) << word;
            const TPageBox& box = words.find(word)->second;
            // Rectangles are in whole points.
            const auto covers = [&box](const TPageBox& link) {
                return link.Left <= box.Left + 0.5 && link.Bottom <= box.Bottom + 0.5 &&
                       link.Right >= box.Right - 0.5 && link.Top >= box.Top - 0.5;
            };
            EXPECT_TRUE(std::ranges::any_of(links, covers)) << word << " at " << box.Left << ", " << box.Bottom;
        }
    }
}

TEST_F(EverydayText, KeepsItsTitle) {
    const std::string title = ToUTF8(Title) + "\n";
    // sed removes the label, which leaves the bare title and its line end.
    EXPECT_EQ(RunTool(Folder, "pdfinfo -enc UTF-8 text.pdf | sed -n 's/^Title: *//p'"), title);
    EXPECT_EQ(RunTool(Folder, "/usr/bin/python3 -c 'import pikepdf; print(pikepdf.open(\"text.pdf\").docinfo.Title)'"),
              title);
}

} // namespace
} // namespace folvanex
