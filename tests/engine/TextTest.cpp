/*
 * Checks how written text is laid out in runs and output lines, and how these become content
 * operators, underlines and link rectangles. The fixture starts with one placed text; Begin adds
 * another to the same page and makes it current. Runs therefore looks at the newest text, while
 * LinkRectangles and ContentOf see what the earlier ones left on the page too. Written text breaks
 * at line ends and at the width limit, and an appended piece continues the last output line as
 * long as it fits.
 */
#include "platform/CodePage.h"
#include "tests/support/Documents.h"
#include "tests/support/TestFont.h"

namespace folvanex {
namespace {

/// A placed text in the test font at size 10, where an ordinary character is 5 points wide.
class Text : public testing::Test {
protected:
    Text() {
        TTestFont().AddTo(Engine);
        Engine.AddPage(0);
        Begin();
    }

    // AppendText belongs to the engine and not to the text, so it has to be reset here or it would
    // carry over from the text before.
    void Begin() {
        Placement = Engine.ApplyResource(1, Engine.CreateText());
        Engine.Locate(1, Placement, 72, 720);
        Engine.SetTextFont(15);
        Engine.AppendText = false;
    }

    // The cast to a reference throws if the current number names a resource of another kind.
    TPDFTextRes& Resource() const { return dynamic_cast<TPDFTextRes&>(*Engine.GetResource(Engine.CurrentText)); }

    /// "|" in front of each output line, "+" in front of a run that continues one.
    std::string Runs() {
        Resource().Layout(Engine.Fonts, 100);
        std::string result;
        for (int i = 1; i <= Resource().RunCount(); ++i)
            result += (Resource().GetRun(i).Append ? "+" : "|") + Resource().GetRun(i).Text;
        return result;
    }

    std::vector<std::string> LinkRectangles() {
        const std::string pdf = PDFOf(Engine);
        std::vector<std::string> rectangles;
        // The marker is 8 characters long, which serves both to reach the numbers behind it and to
        // move on to the next match.
        for (size_t at = 0; (at = pdf.find("/Rect [ ", at)) != std::string::npos; at += 8)
            rectangles.push_back(pdf.substr(at + 8, pdf.find(" ]", at) - at - 8));
        return rectangles;
    }

    TFolvane Engine;
    int Placement = 0;
};

TEST_F(Text, BreaksIntoRuns) {
    // A limit of 0 means no wrapping. CR LF is one break but LF CR is two, and a final LF opens an
    // empty line. A limit of 29 holds five characters of 5 points, and 12 holds two. Spaces at a
    // break vanish, a text of nothing but spaces keeps those that fit, and a limit below the width
    // of one character still puts one on each line.
    const struct {
        double MaxWidth;
        std::u16string_view Written;
        std::string_view Runs;
    } cases[] = {
        {0, u"A\r\nB\n\rC\n", "|A|B||C|"},
        {0, u"", "|"},
        {0, u"no wrapping at all  ", "|no wrapping at all"},
        {30, u"abc defgh", "|abc|defgh"},
        {29, u"abc defgh", "|abc|defgh"},
        {29, u"ab   cdefg", "|ab|cdefg"},
        {12, u"abcdefgh", "|ab|cd|ef|gh"},
        {12, u"ab       ", "|ab"},
        {12, u" abcd", "|ab|cd"},
        {12, u"      ", "|  "},
        {100, u"   ", "|   "},
        {1, u"WW", "|W|W"},
    };
    for (const auto& each : cases) {
        Begin();
        Engine.SetTextMaxWidth(each.MaxWidth);
        Engine.WriteText(each.Written);
        EXPECT_EQ(Runs(), each.Runs);
    }
}

TEST_F(Text, AppendsWhileAWordFits) {
    // 52 points hold ten characters. "abc de" takes 30 and " fghjk" would make it 60, so the line
    // breaks there. "nopqrs" and "tuvx" together take 50, and "yz" has to go to the next line.
    Engine.SetTextMaxWidth(52);
    Engine.AppendText = true;
    for (const auto* piece : {u"", u"abc ", u"de fghjk lm ", u"nopqrs", u"tuvx", u"yz"})
        Engine.WriteText(piece);
    EXPECT_EQ(Runs(), "|+abc +de|fghjk lm|nopqrs+tuvx|yz");
    // The empty first piece is a run of its own, so run 3 is "de", which starts after the four
    // characters of "abc ".
    EXPECT_EQ(Resource().GetRun(3).X, 20);
    // LineWidth is the width of the whole output line, "abc de", and not that of run 2 alone.
    EXPECT_EQ(Resource().GetRun(2).LineWidth, 30);
    EXPECT_EQ(Engine.GetTextBlockWidth(), 50);
}

TEST_F(Text, OfNoSizeDoesNotWrap) {
    Engine.SetTextMaxWidth(10);
    // Without a positive size the limit of 10 has no effect.
    for (const int size : {0, -10}) {
        Engine.SetTextSize(size);
        Engine.WriteText(u"abc def");
    }
    EXPECT_EQ(Runs(), "|abc def|abc def");
}

TEST_F(Text, EndsALineWithoutTheSpacesOfItsLastRuns) {
    // "Amount due" is ten characters, or 50 points. The spaces after it may stand in the same run
    // or in later ones, even with an empty run between, and count for nothing in each alignment.
    // Otherwise centred and right-aligned lines would shift.
    const std::vector<std::u16string_view> cases[] = {
        {u"Amount due"},
        {u"Amount due", u"   "},
        {u"Amount due  ", u""},
        {u"Amount due ", u" ", u"", u"  "},
        {u"Amount", u" due", u"  \r\nnext"},
    };
    for (const TxTextAlign align : {taLeft, taCenter, taRight}) {
        for (const std::vector<std::u16string_view>& pieces : cases) {
            Begin();
            Engine.SetTextAlign(align);
            for (const std::u16string_view piece : pieces) {
                Engine.WriteText(piece);
                Engine.AppendText = true;
            }
            EXPECT_EQ(Engine.GetTextBlockWidth(), 50) << ToUTF8(pieces.back());
            EXPECT_EQ(Resource().GetRun(1).LineWidth, 50) << ToUTF8(pieces.back());
        }
    }
}

TEST_F(Text, IsMeasuredInUnits) {
    EXPECT_EQ(std::tuple(Engine.GetTextBlockHeight(), Engine.GetTextBlockWidth()), std::tuple(0, -1));
    Engine.WriteText(u"Wi");
    Engine.SetTextSize(12);
    Engine.WriteText(u"i");
    EXPECT_DOUBLE_EQ(Engine.GetTextBlockHeight(), 23.5);
    Engine.Units = umInches;
    EXPECT_DOUBLE_EQ(Engine.GetTextBlockWidth(), 11.5 / 72);
    // Here the space and the CR do count: 0.9 + 0.25 + 0.5, and 0.3 for a missing glyph, make 1.95
    // times the current size of 12.
    EXPECT_DOUBLE_EQ(Engine.GetTextLineWidth(u"Wi \r"), 1.95 * 12 / 72);
}

TEST_F(Text, WithAStandardFontIsNotMeasured) {
    Engine.SetTextAlign(taCenter);
    Engine.SetTextMaxWidth(10);
    Engine.WriteText(u"abc def ");
    EXPECT_EQ(Engine.GetTextAlign(), taCenter);
    // One piece in a standard font stops the measuring of the whole text. The limit of 10 no
    // longer breaks it, the alignment reads as left and cannot be changed, and the appended link
    // merges into the run before it without its address or underline.
    Engine.SetTextFont(5);
    Engine.SetTextUnderline(true);
    Engine.AppendText = true;
    Engine.LinkStandardFormat = false;
    Engine.WriteLink(u"ghi", u"lost");
    EXPECT_EQ(Engine.GetTextAlign(), taLeft);
    Engine.SetTextAlign(taRight);

    EXPECT_EQ(Runs(), "|abc def ghi");
    EXPECT_EQ(std::tuple(Resource().GetLine(2).Link, Resource().GetLine(2).Underline), std::tuple("", false));
    EXPECT_EQ(std::tuple(Engine.GetTextAlign(), Engine.GetTextBlockWidth(), Engine.GetTextBlockHeight(),
                         Engine.GetTextLineWidth(u"abc")),
              std::tuple(taLeft, -1, 10, 0));
}

TEST_F(Text, IsWrittenRunByRunWithItsUnderlines) {
    Engine.SetTextAlign(taCenter);
    Engine.SetTextUnderline(true);
    Engine.SetTextSize(20);
    Engine.WriteText(u"a(b)\\é");
    Engine.SetTextSkewX(45);
    Engine.WriteText(u"cd");
    Engine.ScaleObject(1, Placement, 50);
    Begin();
    Engine.SetTextUnderline(true);
    // The top byte is ignored and red is the lowest byte, so the red part is 0x80 / 255 = 0.50196.
    Engine.SetTextColor(0x80000080);
    Engine.WriteText(u"turned");
    Engine.Rotate(1, Placement, 90);

    // The scale of 50 halves size 20 to 10. Five characters of 5 points and an é of 3 make 28, so
    // the centred run starts at 72 - 14 = 58, with its baseline at 720 - 10 = 710. The underline
    // of a skewed run is drawn in units of the font size, under that run's own matrix. For the
    // turned text the point (72, 720) becomes (720, -72) in the turned axes, and no underline is
    // drawn.
    EXPECT_EQ(ContentOf(Engine, 1), "q\nq\nBT\n/TT1 1 Tf\n0 0 0 rg\n10 0 0 10 58 710 Tm\n(a\\(b\\)\\\\\xE9)Tj\n"
                                    "0 0 0 rg\n10 10 0 10 67 698.5 Tm\n(cd)Tj\nET\n"
                                    "0 0 0 rg\n0 0 0 RG\n58 708.5 28 0.5 re\nf\n"
                                    "q\n10 10 0 10 67 698.5 cm\n0 -0.15 1 0.05 re\nf\nQ\nQ\nQ\n"
                                    "q\nq\n0 1 -1 0 0 0 cm\nBT\n/TT1 1 Tf\n0.501960784313725 0 0 rg\n"
                                    "10 0 0 10 720 -82 Tm\n(turned)Tj\nET\nQ\nQ\n");
}

TEST_F(Text, ContinuesAnOutputLineWhereItsSkewedBaselineEnds) {
    Engine.SetTextUnderline(true);
    Engine.SetTextSkewX(45);
    Engine.WriteText(u"ab");
    Engine.AppendText = true;
    Engine.WriteLink(u"cd", u"u");
    Engine.SetTextSkewX(0);
    Engine.SetTextSkewY(45);
    Engine.WriteText(u"e");
    Engine.AppendText = false;
    Engine.SetTextSkewY(0);
    Engine.WriteText(u"f");

    std::istringstream content(ContentOf(Engine, 1));
    std::vector<std::string> matrices;
    for (std::string line; std::getline(content, line);) {
        if (line.ends_with(" Tm") || line.ends_with(" cm") || line.ends_with(" re"))
            matrices.push_back(line);
    }
    // At 45 degrees the baseline climbs 10 points over the 10 points of "ab", so "cd" starts at
    // (82, 720) and "e" at (92, 730). The next output line returns to 72 and lies 11.5 below 710.
    EXPECT_EQ(matrices,
              (std::vector<std::string>{"10 10 0 10 72 710 Tm", "10 10 0 10 82 720 Tm", "10 0 10 10 92 730 Tm",
                                        "10 0 0 10 72 698.5 Tm", "10 10 0 10 72 710 cm", "0 -0.15 1 0.05 re",
                                        "10 10 0 10 82 720 cm", "0 -0.15 1 0.05 re", "10 0 10 10 92 730 cm",
                                        "0 -0.15 0.5 0.05 re", "72 697 5 0.5 re"}));
    // A link's box reaches from 2 points below the baseline to 10 above it, at size 10. With the
    // climb this gives 720 - 2 and 730 + 10.
    EXPECT_EQ(LinkRectangles(), (std::vector<std::string>{"82 718 92 740"}));
}

TEST_F(Text, LinksTakeTheStandardFormatOnlyForThemselves) {
    Engine.SetTextFont(9);
    Engine.LinkSize = 14;
    Engine.LinkBorder = true;
    Engine.WriteLink(u"link", u"a)b");
    const TTextLine line = Resource().GetLine(1);
    EXPECT_EQ(std::tie(line.Font, line.Size, line.Color, line.Underline), std::tuple(15, 14, 0xFF0000U, true));
    EXPECT_EQ(std::tuple(Engine.GetTextFont(), Engine.GetTextSize(), Engine.GetTextColor(), Engine.GetTextUnderline()),
              std::tuple(9, 10, clBlack, false));
    // "link" takes 1.75 * 14 = 24.5 points, from 72 to 96.5, rounded up to 97. The baseline is at
    // 706 and the box starts 2.8 below it, at 703.2, cut to 703.
    EXPECT_EQ(ObjectOf(PDFOf(Engine), 8), "<< \n/A << /URI (a\\)b)/S /URI >> \n/Type /Annot \n/Subtype /Link \n"
                                          "/Rect [ 72 703 97 720 ] \n/C [ 0 0 0 ] \n/Border [ 0 0 1 ] \n/H /I \n>> \n");
}

TEST_F(Text, ALinkHasARectangleOnEachOutputLine) {
    Engine.SetTextMaxWidth(29);
    Engine.WriteLink(u"ab cdefg hj", u"u");
    Engine.WriteText(u"-");
    Engine.WriteLink(u"k", u"u");
    Engine.WriteLink(u"lm", u"u");
    // The same text placed once more and turned by one degree adds no rectangles to the list
    // below.
    Engine.Rotate(1, Engine.ApplyResource(1, Engine.CurrentText), 1);
    Begin();
    Engine.SetTextAlign(taRight);
    Engine.Locate(1, Placement, -0.6, 100);
    Engine.WriteLink(u"abcd", u"v");
    // An appended link disappears into a line that cannot be measured, and takes no number.
    Begin();
    Engine.SetTextFont(1);
    Engine.WriteText(u"a");
    Engine.AppendText = true;
    Engine.WriteLink(u"b", u"w");
    EXPECT_EQ(LinkRectangles(), (std::vector<std::string>{"72 708 82 720", "72 696 97 709", "72 685 82 697",
                                                          "72 662 77 674", "72 650 82 663", "-20 88 0 100"}));
}

TEST_F(Text, LinksOfSkewedRunsCoverTheirSlantedBoxes) {
    Engine.SetTextSkewX(45);
    Engine.WriteLink(u"ab", u"u");
    Engine.SetTextSkewY(45);
    Engine.WriteLink(u"cd", u"v");
    // Without width there is nothing to click on.
    Engine.WriteLink(u"", u"w");
    // With both skews the part below the baseline also leans 2 points to the left. The second box
    // thus runs from (70, 696.5) to (92, 718.5) before rounding.
    EXPECT_EQ(LinkRectangles(), (std::vector<std::string>{"72 708 82 730", "70 696 92 719"}));
    EXPECT_NE(PDFOf(Engine).find("/Annots [ 8 0 R 9 0 R ]"), std::string::npos);
}

TEST_F(Text, LinksCoverAllTheirRunsWhereverTheyStand) {
    for (const TxTextAlign align : {taLeft, taCenter}) {
        Begin();
        Engine.Locate(1, Placement, align == taLeft ? 72 : 200, 720);
        Engine.SetTextAlign(align);
        // "ab cd" takes 25 points and fits, while " efgh" would make it 50. The link therefore
        // starts at 72 + 15 = 87 on the first line and goes on at the start of the second.
        Engine.SetTextMaxWidth(42);
        Engine.WriteText(u"ab ");
        Engine.AppendText = true;
        Engine.WriteLink(u"cd efgh", u"u");
        ASSERT_EQ(Runs(), "|ab +cd|efgh");
    }
    // A text with a line in a standard font is not laid out by measure, but its links and underlines still are.
    Begin();
    Engine.SetTextFont(5);
    Engine.WriteText(u"x");
    Engine.WriteLink(u"abc", u"v");
    EXPECT_EQ(LinkRectangles(), (std::vector<std::string>{"87 708 97 720", "72 696 92 709", "203 708 213 720",
                                                          "190 696 210 709", "72 696 87 709"}));
    // The underline lies 1.5 points below the baseline of 698.5 and is as long as "abc", 15
    // points.
    EXPECT_TRUE(ContentOf(Engine, 1).ends_with("ET\n0 0 1 rg\n0 0 1 RG\n72 697 15 0.5 re\nf\nQ\nQ\n"));
}

} // namespace
} // namespace folvanex
