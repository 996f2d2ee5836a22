#include "engine/text/TextLayout.h"
#include "platform/CodePage.h"
#include "tests/support/Support.h"
#include "tests/support/TestFont.h"

#include <climits>
#include <cmath>
#include <optional>
#include <random>

namespace folvanex {
namespace {

/// The choices of a random text, the same for each run.
class TRandomText {
public:
    explicit TRandomText(unsigned seed) : Random(seed) {}

    std::minstd_rand::result_type operator()() { return Random(); }

    template <class... Options>
    auto Pick(Options... options) {
        const std::array values{options...};
        return values[Random() % values.size()];
    }

    /// A width to wrap at, in points; some are no multiple of a character's width.
    double MaxWidth() { return Pick(6.0, 12.0, 30.0, 37.0, 60.0, 100.5) + static_cast<double>(Random() % 3) * 6; }

    /// `count` words of the test fonts' letters, one or two spaces apart, and up to three spaces behind the last.
    std::u16string Words(int count) {
        std::u16string words;
        for (int word = 0; word < count; ++word) {
            for (int letter = Pick(1, 2, 4, 9, 15); letter > 0; --letter)
                words += Pick(u'a', u'i', u'W', u'\x7F');
            words += word + 1 < count ? Pick(u" ", u" ", u"  ") : Pick(u"", u"", u" ", u"   ");
        }
        return words;
    }

private:
    std::minstd_rand Random;
};

/// The characters from one line end to the next as they were written: the size of each, where each written piece
/// begins, and the empty pieces.
struct TSegment {
    std::string Text;
    std::vector<int> Sizes;
    std::vector<bool> BeginsPiece;
    /// Behind how many of the characters each empty piece was written, and its size.
    std::vector<std::pair<size_t, int>> EmptyPieces;
};

/// Adds a written piece to the segment before it if `append`, and begins a new segment at each of its line ends. A line
/// end that begins an appended piece only ends the segment before it, which gains no empty piece from it.
void AddPiece(std::vector<TSegment>& segments, std::string_view piece, int size, bool append) {
    const bool continues = append && !segments.empty();
    if (!continues)
        segments.emplace_back();
    for (size_t at = 0;;) {
        const size_t end = std::min(piece.find_first_of("\r\n", at), piece.size());
        TSegment& segment = segments.back();
        const bool onlyEndsSegment = at == 0 && end == 0 && continues && !piece.empty();
        if (at == end && !onlyEndsSegment)
            segment.EmptyPieces.emplace_back(segment.Text.size(), size);
        for (size_t i = at; i < end; ++i) {
            segment.Text += piece[i];
            segment.Sizes.push_back(size);
            segment.BeginsPiece.push_back(i == at);
        }
        if (end == piece.size())
            return;
        at = end + (piece.substr(end, 2) == "\r\n" ? 2 : 1);
        segments.emplace_back();
    }
}

/// The width of the segment's characters from `from` to `to` as they were written, in thousandths of a point.
int64_t SegmentWidth(const TSegment& segment, const TqlFont& font, size_t from, size_t to) {
    int64_t width = 0;
    for (size_t i = from; i < to; ++i)
        width += int64_t{font.GetCharWidth(static_cast<uint8_t>(segment.Text[i]))} * segment.Sizes[i];
    return width;
}

/// Where the characters of an output line's runs stand in the segment that they come from, and the spaces before them
/// that the line dropped.
struct TShownLine {
    std::vector<size_t> Kept;
    std::vector<size_t> Dropped;
    /// Behind the last character shown.
    size_t End = 0;
};

/// Matches the runs to the segment from `at` on: each run's characters come from one piece, in its size, and only
/// spaces may stand between them. Empty if they do not match.
std::optional<TShownLine> Shown(const TSegment& segment, const std::vector<const TTextLine*>& runs, size_t at) {
    const std::string& all = segment.Text;
    TShownLine line;
    line.End = at;
    for (const TTextLine* run : runs) {
        const auto isRun = [&](size_t from) {
            for (size_t i = 0; i < run->Text.size(); ++i) {
                const size_t index = from + i;
                if (index >= all.size() || all[index] != run->Text[i] || segment.Sizes[index] != run->Size ||
                    (i > 0 && segment.BeginsPiece[index]))
                    return false;
            }
            return true;
        };
        size_t from = line.End;
        while (!isRun(from) && from < all.size() && all[from] == ' ')
            ++from;
        if (!isRun(from))
            return std::nullopt;
        for (; line.End < from; ++line.End)
            line.Dropped.push_back(line.End);
        for (; line.End < from + run->Text.size(); ++line.End)
            line.Kept.push_back(line.End);
    }
    return line;
}

/// At size 10, a character of the proportional test font is 5 points wide ("W" 9, "i" 2.5, DEL 3), and one of the
/// monospaced font 6 points.
class Wrap : public testing::Test {
protected:
    static constexpr int Proportional = 15;
    static constexpr int Monospaced = 16;

    Wrap() {
        TTestFont().AddTo(Engine);
        TTestFont monospaced;
        monospaced.Table("hmtx") = Hex("0258 0000 0258 0000 0258 0000 0258 0000");
        monospaced.AddTo(Engine);
    }

    TPDFTextRes& Text() const { return dynamic_cast<TPDFTextRes&>(*Engine.GetResource(Engine.CurrentText)); }

    /// "|" in front of each output line, "+" in front of a run that continues one.
    std::string Runs() const {
        std::string result;
        for (const TTextLine& run : Text().GetRuns())
            result += (run.Append ? "+" : "|") + run.Text;
        return result;
    }

    /// The output lines that hold more than one character of some size and yet are wider than the width they were
    /// wrapped at, if any.
    std::vector<std::string> TooWide() const {
        std::vector<std::string> lines;
        const std::vector<TTextLine>& runs = Text().GetRuns();
        for (auto run = runs.begin(); run != runs.end();) {
            const auto end = std::find_if(run + 1, runs.end(), [](const TTextLine& each) { return !each.Append; });
            std::string text;
            size_t sized = 0;
            for (auto each = run; each != end; ++each) {
                text += each->Text;
                sized += each->Size > 0 ? each->Text.size() : 0;
            }
            // Widths are sums of reals, which may miss a whole number by a little.
            if (sized > 1 && run->MaxWidth > 0 && run->LineWidth > run->MaxWidth + 1e-9)
                lines.push_back(text + " (" + std::to_string(run->LineWidth) + ")");
            run = end;
        }
        return lines;
    }

    /// The text of each output line.
    std::vector<std::string> OutputLines() const {
        std::vector<std::string> lines;
        for (const TTextLine& run : Text().GetRuns()) {
            if (!run.Append)
                lines.emplace_back();
            lines.back() += run.Text;
        }
        return lines;
    }

    double WidthOf(std::string_view text, int size) const {
        return static_cast<double>(TextWidth(text, Engine.Fonts.FindFont(Text().GetLine(1).Font)->Font)) * size / 1000;
    }

    TFolvane Engine;
};

TEST_F(Wrap, TakesWhatFitsAndBreaksAtTheLastSpace) {
    struct TPiece {
        int Size;
        std::u16string_view Text;
    };
    const struct {
        int Font;
        double MaxWidth;
        /// The pieces after the first are appended.
        std::vector<TPiece> Pieces;
        std::string_view Runs;
    } cases[] = {
        {Monospaced, 60, {{10, u"aaaa bbbbbb"}}, "|aaaa|bbbbbb"},
        {Monospaced, 60, {{10, u"aaaa bbbbbcc dd"}}, "|aaaa|bbbbbcc dd"},
        {Monospaced, 60, {{10, u"aaaaaaaaaa bb"}}, "|aaaaaaaaaa|bb"},
        {Monospaced, 60, {{10, u"aaaaaaaaaaaaaaaa"}}, "|aaaaaaaaaa|aaaaaa"},
        {Monospaced, 59, {{10, u"aaaaaaaaaa"}}, "|aaaaaaaaa|a"},
        {Monospaced, 5, {{10, u"ab c"}}, "|a|b|c"},
        {Proportional, 20, {{10, u"iiiiiiii W"}}, "|iiiiiiii|W"},
        {Proportional, 20, {{10, u"WWWWW"}}, "|WW|WW|W"},
        {Proportional, 20, {{10, u"ab iWi"}}, "|ab|iWi"},
        {Proportional, 20, {{10, u"\x7F\x7F\x7F\x7F\x7F\x7F\x7F"}}, "|\x7F\x7F\x7F\x7F\x7F\x7F|\x7F"},
        {Monospaced, 60, {{10, u"aaaa"}, {10, u" bbbbb"}}, "|aaaa+ bbbbb"},
        {Monospaced, 60, {{10, u"aaaa"}, {10, u"bbbbbbb"}}, "|aaaa|bbbbbbb"},
        {Monospaced, 60, {{10, u"aaaa "}, {10, u"bb cccc"}}, "|aaaa +bb|cccc"},
        // 21.6 and 15.4 points: the room left is no whole number of points.
        {Proportional, 37, {{12, u"WW"}, {11, u"Wa"}}, "|WW+Wa"},
        {Proportional, 37, {{12, u"WW"}, {11, u"Waa"}}, "|WW|Waa"},
        // The spaces at a break, wherever they stand, neither begin nor end an output line.
        {Monospaced,
         100,
         {{10, u"Hello world this"}, {10, u" is the second part of it"}},
         "|Hello world this|is the second|part of it"},
        {Monospaced, 60, {{10, u"aaaa"}, {10, u" bbbbbb"}}, "|aaaa|bbbbbb"},
        {Monospaced, 60, {{10, u"aaaa"}, {10, u"   bb"}}, "|aaaa+   bb"},
        {Monospaced, 60, {{10, u"aaaa"}, {10, u"   bb cc"}}, "|aaaa+   bb|cc"},
        {Monospaced, 60, {{10, u"aaaa"}, {10, u" bbbbbbbbbbbb"}}, "|aaaa|bbbbbbbbbb|bb"},
        {Monospaced, 60, {{10, u"aaaaaaaaa"}, {10, u"   bb"}}, "|aaaaaaaaa|bb"},
        {Monospaced, 60, {{10, u"aaaaaaaaaa"}, {10, u" bb"}}, "|aaaaaaaaaa|bb"},
        {Proportional, 20, {{10, u"WW"}, {10, u" ii"}}, "|WW|ii"},
        {Proportional, 20, {{10, u"aai"}, {10, u" ii"}}, "|aai|ii"},
        {Proportional, 20, {{10, u"aai"}, {10, u" i"}}, "|aai+ i"},
        // Pieces of spaces only.
        {Monospaced, 60, {{10, u"aaaa"}, {10, u"  "}, {10, u"bb"}}, "|aaaa+  +bb"},
        {Monospaced, 60, {{10, u"aaaa"}, {10, u"  "}, {10, u"bbbbbbb"}}, "|aaaa|bbbbbbb"},
        {Monospaced, 60, {{10, u"aaaaaaaaa"}, {10, u"  "}, {10, u"bb"}}, "|aaaaaaaaa|bb"},
        {Monospaced, 60, {{10, u"aaaaaaaaa"}, {10, u"  "}, {10, u"  "}, {10, u"  bb"}}, "|aaaaaaaaa|bb"},
        {Monospaced, 60, {{10, u"aaaaaaaaa"}, {10, u"  "}, {10, u"  "}}, "|aaaaaaaaa"},
        {Monospaced, 60, {{10, u"aaaaaaaaa"}, {10, u" "}, {10, u"bb"}}, "|aaaaaaaaa|bb"},
        {Proportional, 20, {{10, u"WW"}, {10, u" "}, {10, u"i"}}, "|WW|i"},
        // Spaces that end a piece and do not fit end the output line too.
        {Monospaced, 60, {{10, u"aaaaaaaaa  "}, {10, u"b"}}, "|aaaaaaaaa|b"},
        // A line of spaces keeps those that fit.
        {Monospaced, 3, {{10, u"  "}}, "|"},
        {Monospaced, 12, {{10, u"     "}}, "|  "},
        // A line of nothing but spaces gives way to a word appended to it that does not fit behind them.
        {Monospaced, 12, {{10, u"     "}, {10, u"ab"}}, "|ab"},
        {Monospaced, 12, {{10, u"  "}, {10, u"ab"}}, "|ab"},
        {Monospaced, 3, {{10, u"  "}, {10, u"x"}}, "|x"},
        {Monospaced, 60, {{10, u"   "}, {10, u"bbbbbbbbb"}}, "|bbbbbbbbb"},
        {Monospaced, 18, {{10, u"   "}, {10, u" ab"}}, "|ab"},
        {Monospaced, 60, {{10, u"   "}, {10, u"bb"}}, "|   +bb"},
        {Monospaced, 60, {{10, u""}, {10, u"     "}, {10, u"  "}, {10, u"bbbbbbbbb"}}, "|+bbbbbbbbb"},
        // An indent stays where the word after it fits behind it.
        {Monospaced, 60, {{10, u"   bbbbbbb"}}, "|   bbbbbbb"},
        {Monospaced, 60, {{10, u"  aaaa bbbb"}}, "|  aaaa|bbbb"},
        {Monospaced, 60, {{10, u"   bbbbbbbbb"}}, "|bbbbbbbbb"},
        {Monospaced, 60, {{10, u"   bbbbbbbbbbbb"}}, "|bbbbbbbbbb|bb"},
        {Proportional, 20, {{10, u" WW"}}, "|WW"},
        // An appended piece continues an empty output line as if it began it.
        {Monospaced, 60, {{10, u""}, {10, u"abc"}}, "|+abc"},
        {Proportional, -1, {{10, u""}, {10, u"abc"}}, "|+abc"},
        {Monospaced, 12, {{10, u""}, {10, u"abcde"}}, "|+ab|cd|e"},
        {Monospaced, 60, {{10, u""}, {10, u"   abcdefghij"}}, "|+abcdefghij"},
        {Monospaced, 60, {{10, u""}, {10, u"  ab"}, {10, u" cd"}}, "|+  ab+ cd"},
    };
    for (const auto& each : cases) {
        Engine.CreateText();
        Engine.SetTextFont(each.Font);
        Engine.SetTextMaxWidth(each.MaxWidth);
        for (const TPiece& piece : each.Pieces) {
            Engine.AppendText = &piece != each.Pieces.data();
            Engine.SetTextSize(piece.Size);
            Engine.WriteText(piece.Text);
        }
        Text().Layout(Engine.Fonts, 100);
        EXPECT_EQ(Runs(), each.Runs);
        EXPECT_EQ(TooWide(), std::vector<std::string>());
    }
}

TEST_F(Wrap, KeepsTheTextBeforeAnAppendedLineAndTheHeightOfItsPieces) {
    struct TPiece {
        int Size;
        std::u16string_view Text;
    };
    const struct {
        double MaxWidth;
        /// The pieces after the first are appended.
        std::vector<TPiece> Pieces;
        std::string_view Runs;
        double Height;
    } cases[] = {
        // Text of size 0 is no line of nothing but spaces.
        {30, {{0, u"Hidden"}, {10, u"          "}, {10, u"x"}}, "|Hidden|x", 10},
        // The word that takes the place of 30-point spaces is a line of 10 points.
        {50, {{30, u"  "}, {10, u"bbbbbbbb"}}, "|bbbbbbbb", 10},
        // An empty piece counts in the height of its line, behind text and before it, but not behind a full line.
        {50, {{10, u"abc"}, {30, u""}}, "|abc+", 30},
        {50, {{30, u""}, {10, u"abc"}}, "|+abc", 30},
        {50, {{30, u""}, {20, u""}}, "|+", 30},
        {18, {{10, u"abc"}, {30, u""}}, "|abc", 10},
        // The full line stays open all the same: text of size 0 continues it.
        {18, {{10, u"abc"}, {30, u""}, {0, u"x"}}, "|abc+x", 10},
        // An empty piece is no space: where a word takes the place of spaces, it stays, and the word continues its
        // line. Behind spaces that fill the line, it adds nothing, as behind a full line of text.
        {50, {{30, u""}, {10, u"   "}, {10, u"bbbbbbbb"}}, "|+bbbbbbbb", 30},
        {50, {{10, u"   "}, {30, u""}, {10, u"bbbbbbbb"}}, "|+bbbbbbbb", 30},
        {20, {{30, u""}, {10, u"          "}, {10, u"bbb"}}, "|+bbb", 30},
        {20, {{10, u"          "}, {30, u""}, {10, u"bbb"}}, "|bbb", 10},
    };
    for (const auto& each : cases) {
        Engine.CreateText();
        Engine.SetTextFont(Monospaced);
        Engine.SetTextMaxWidth(each.MaxWidth);
        for (const TPiece& piece : each.Pieces) {
            Engine.AppendText = &piece != each.Pieces.data();
            Engine.SetTextSize(piece.Size);
            Engine.WriteText(piece.Text);
        }
        EXPECT_EQ(Engine.GetTextBlockHeight(), each.Height) << each.Runs;
        EXPECT_EQ(Runs(), each.Runs);
    }
}

TEST_F(Wrap, BeginsAnOutputLineAtEachLineEndOfAnAppendedText) {
    constexpr int Helvetica = 5;
    const struct {
        int Font;
        double MaxWidth;
        /// Written between "one" and "four", which are not appended.
        std::u16string_view Appended;
        std::string_view Runs;
    } cases[] = {
        {Monospaced, -1, u" continues\r\nLine two\nLine three", "|one+ continues|Line two|Line three|four"},
        {Monospaced, -1, u"a\rb", "|one+a|b|four"},
        {Monospaced, -1, u"a\nb", "|one+a|b|four"},
        {Monospaced, -1, u"a\r\nb", "|one+a|b|four"},
        {Monospaced, -1, u"a\n\rb", "|one+a||b|four"},
        {Monospaced, -1, u"a\r\n\r\nb", "|one+a||b|four"},
        {Monospaced, -1, u"\r\nb", "|one+|b|four"},
        {Monospaced, -1, u"a\r\n", "|one+a||four"},
        {Monospaced, -1, u"a  \nb", "|one+a|b|four"},
        {Monospaced, -1, u"   \nb", "|one|b|four"},
        {Monospaced, 60, u" bbbbbbb\r\ncccccc dddddd\neeeeeeeeeeee", "|one|bbbbbbb|cccccc|dddddd|eeeeeeeeee|ee|four"},
        {Proportional, 30, u" ab\r\n  cd", "|one+ ab|  cd|four"},
        {Helvetica, -1, u" continues\r\nLine two\nLine three", "|one continues|Line two|Line three|four"},
        {Helvetica, 60, u"\r\nb\r\n", "|one|b||four"},
    };
    for (const bool link : {false, true}) {
        for (const auto& each : cases) {
            Engine.CreateText();
            Engine.SetTextFont(each.Font);
            Engine.SetTextMaxWidth(each.MaxWidth);
            Engine.LinkStandardFormat = false;
            Engine.AppendText = false;
            Engine.WriteText(u"one");
            Engine.AppendText = true;
            if (link)
                Engine.WriteLink(each.Appended, u"u");
            else
                Engine.WriteText(each.Appended);
            Engine.AppendText = false;
            Engine.WriteText(u"four");
            Text().Layout(Engine.Fonts, 100);
            EXPECT_EQ(Runs(), each.Runs) << ToUTF8(each.Appended) << (link ? " linked" : "");
            // Every run between "one" and "four" carries the link, in a font that can.
            const std::vector<TTextLine>& runs = Text().GetRuns();
            const bool linked = link && each.Font != Helvetica;
            for (size_t run = 1; run + 1 < runs.size(); ++run)
                EXPECT_EQ(runs[run].Link, linked ? "u" : "") << each.Runs;
            // Output lines of size 10, each 1.15 times that below the one before it.
            const auto outputLines = std::ranges::count(each.Runs, '|');
            EXPECT_DOUBLE_EQ(Engine.GetTextBlockHeight(), 10 + static_cast<double>(outputLines - 1) * 11.5);
        }
    }
}

TEST_F(Wrap, KeepsEveryLineOfARandomTextWithinItsWidth) {
    TRandomText random(1);
    for (int text = 0; text < 400; ++text) {
        Engine.CreateText();
        const int font = random.Pick(Proportional, Monospaced);
        Engine.SetTextFont(font);
        const double maxWidth = random.MaxWidth();
        Engine.SetTextMaxWidth(maxWidth);
        const int lines = random.Pick(1, 1, 2, 4);
        for (int line = 0; line < lines; ++line) {
            std::u16string written;
            for (int word = random.Pick(1, 3, 8); word > 0; --word) {
                for (int letter = random.Pick(1, 2, 4, 9, 15); letter > 0; --letter)
                    written += random.Pick(u'a', u'i', u'W', u'\x7F');
                written += word > 1 ? random.Pick(u" ", u" ", u"  ") : random.Pick(u"", u"", u" ");
            }
            Engine.AppendText = line > 0 && random() % 2 == 0;
            Engine.SetTextSize(random.Pick(7, 10, 12));
            Engine.WriteText(written);
        }
        Text().Layout(Engine.Fonts, 100);
        ASSERT_EQ(TooWide(), std::vector<std::string>()) << Runs() << " at " << maxWidth;

        // A single line broke only where the next word, or for a cut word the next character, did not fit.
        if (lines > 1)
            continue;
        const std::string line = Text().GetLine(1).Text;
        const std::vector<TTextLine>& runs = Text().GetRuns();
        size_t start = 0;
        for (size_t run = 0; run + 1 < runs.size(); ++run) {
            const size_t next = line.find(runs[run + 1].Text, start + runs[run].Text.size());
            const bool cut = next == start + runs[run].Text.size();
            const size_t taken = cut ? next + 1 : std::min(line.find(' ', next), line.size());
            ASSERT_GT(WidthOf(std::string_view(line).substr(start, taken - start), runs[run].Size), maxWidth)
                << Runs() << " at " << maxWidth;
            if (cut) {
                EXPECT_EQ(runs[run].Text.find(' '), std::string::npos) << Runs() << " at " << maxWidth;
            }
            start = next;
        }
    }
}

TEST_F(Wrap, DropsOnlyTheSpacesAtABreakInRandomAppendedTexts) {
    TRandomText random(5);
    for (int text = 0; text < 400; ++text) {
        Engine.CreateText();
        Engine.SetTextFont(random.Pick(Proportional, Monospaced));
        const int size = random.Pick(7, 10, 12);
        Engine.SetTextSize(size);
        const double maxWidth = random.MaxWidth();
        Engine.SetTextMaxWidth(maxWidth);
        std::u16string written;
        for (int piece = random.Pick(2, 4, 8); piece > 0; --piece) {
            const std::u16string spaces(random.Pick(1, 1, 2, 3), u' ');
            // Only the first piece may begin with spaces that are no break, where they fit with what follows.
            const std::u16string text = random() % 3 == 0 ? spaces
                                        : written.empty()
                                            ? random.Pick(u"", u"", u"   ") + random.Words(random.Pick(1, 3))
                                            : spaces + random.Words(random.Pick(1, 3));
            Engine.AppendText = !written.empty();
            Engine.WriteText(text);
            written += text;
        }
        Text().Layout(Engine.Fonts, 100);
        const std::string where = Runs() + " at " + std::to_string(maxWidth);
        ASSERT_EQ(TooWide(), std::vector<std::string>()) << where;

        // Each output line is the written text from where the one before it ended, past the spaces at the break.
        const std::string all = ToUTF8(written);
        const std::vector<std::string> lines = OutputLines();
        if (all.find_first_not_of(' ') == std::string::npos) {
            ASSERT_EQ(lines.size(), 1) << where;
            continue;
        }
        size_t at = lines.front().starts_with(' ') ? 0 : all.find_first_not_of(' ');
        for (size_t line = 0; line < lines.size(); ++line) {
            ASSERT_FALSE(lines[line].empty() || (line > 0 && lines[line].front() == ' ')) << where;
            ASSERT_EQ(all.substr(at, lines[line].size()), lines[line]) << where;
            at += lines[line].size();
            if (line + 1 == lines.size())
                break;
            // The line broke because the next word, or for a cut word the next character, did not fit behind it.
            const size_t next = all.find_first_not_of(' ', at);
            const size_t taken = next == at ? next + 1 : std::min(all.find(' ', next), all.size());
            ASSERT_NE(lines[line].back(), ' ') << where;
            ASSERT_GT(WidthOf(lines[line] + all.substr(at, taken - at), size), maxWidth) << where;
            at = next;
        }
        ASSERT_EQ(all.find_first_not_of(' ', at), std::string::npos) << where;
    }
}

TEST_F(Wrap, KeepsEveryCharacterOfRandomTextsOfMixedPiecesAndTheHeightOfEach) {
    TRandomText random(11);
    for (int text = 0; text < 1000; ++text) {
        Engine.CreateText();
        const int font = random.Pick(Proportional, Monospaced);
        Engine.SetTextFont(font);
        const double maxWidth = random.MaxWidth();
        Engine.SetTextMaxWidth(maxWidth);
        std::vector<TSegment> segments;
        // Each piece with its size, behind "+" if appended.
        std::string pieces;
        for (int piece = random.Pick(2, 4, 8); piece > 0; --piece) {
            std::u16string text;
            int size = random.Pick(0, 7, 10, 10, 12, 30);
            switch (random() % 5) {
            case 0: text = std::u16string(random.Pick(1, 2, 3), u' '); break;
            case 1: break;
            default:
                text = random.Pick(u"", u"", u" ", u"   ") + random.Words(random.Pick(1, 3));
                // Words of a negative size take away room. They are written without line ends.
                if (random() % 8 == 0) {
                    size = -random.Pick(7, 10);
                    break;
                }
            }
            if (size >= 0 && random() % 3 == 0)
                text.insert(random() % (text.size() + 1), random.Pick(u"\r", u"\n", u"\r\n", u"\n\n"));
            Engine.SetTextSize(size);
            Engine.AppendText = !segments.empty() && random() % 4 != 0;
            Engine.WriteText(text);

            pieces += (Engine.AppendText ? " +" : " |") + std::to_string(size) + ":\"" + ToUTF8(text) + '"';
            AddPiece(segments, ToUTF8(text), size, Engine.AppendText);
        }
        const TTextBlock block = Text().Layout(Engine.Fonts, 100);
        const std::string where = Runs() + " at " + std::to_string(maxWidth) + " from" + pieces;
        ASSERT_EQ(TooWide(), std::vector<std::string>()) << where;

        // Judged from the pieces as written: what each output line holds, how high and how wide it is.
        const std::vector<std::string> lines = OutputLines();
        std::vector<std::vector<const TTextLine*>> runsOf;
        for (const TTextLine& run : Text().GetRuns()) {
            if (!run.Append)
                runsOf.emplace_back();
            runsOf.back().push_back(&run);
        }
        const TqlFont& measure = Engine.Fonts.FindFont(font)->Font;
        const int64_t room = static_cast<int64_t>(maxWidth * 1000);
        std::vector<int> heights;
        std::vector<int64_t> widths;
        size_t line = 0;
        for (const TSegment& segment : segments) {
            ASSERT_LT(line, lines.size()) << where;
            const std::string& all = segment.Text;
            const auto widthOf = [&](size_t from, size_t to) { return SegmentWidth(segment, measure, from, to); };
            // Whether the characters from `from` filled the line's width anywhere before `to`. Words of a negative
            // size take away room, but not from a line that is full already.
            const auto fullBefore = [&](size_t from, size_t to) {
                for (int64_t width = 0;; width += widthOf(from, from + 1), ++from) {
                    if (width >= room)
                        return true;
                    if (from == to)
                        return false;
                }
            };
            // The output line of the segment on which each empty piece stands, unless what was written on that line
            // before it filled the line's width. It stands on the line that its place falls in, or at a break, on the
            // line that the break ends. The spaces that fell at the beginning of the first line, and were dropped,
            // took room only from the empty pieces written among them.
            std::vector<size_t> starts;
            const size_t first = heights.size();
            const auto addEmptyPieces = [&] {
                for (const auto& [written, size] : segment.EmptyPieces) {
                    const auto after = std::lower_bound(starts.begin(), starts.end(), written);
                    const size_t k = after == starts.begin() ? 0 : after - starts.begin() - 1;
                    if (!fullBefore(written <= starts[k] ? 0 : starts[k], written))
                        heights[first + k] = std::max(heights[first + k], size);
                }
            };
            if (all.find_first_not_of(' ') == std::string::npos) {
                // Spaces only, or nothing: one output line of the spaces that fit, as high as the first piece of
                // spaces even where none of them fits.
                const std::string& drawn = lines[line++];
                ASSERT_TRUE(all.starts_with(drawn)) << where;
                int height = all.empty() ? INT_MIN : segment.Sizes[0];
                for (size_t i = 0; i < drawn.size(); ++i)
                    height = std::max(height, segment.Sizes[i]);
                heights.push_back(height);
                widths.push_back(widthOf(0, drawn.size()));
                starts.push_back(all.size());
                addEmptyPieces();
                continue;
            }
            size_t at = lines[line].starts_with(' ') ? 0 : all.find_first_not_of(' ');
            for (bool firstLine = true;; firstLine = false) {
                ASSERT_LT(line, lines.size()) << where;
                const std::string& drawn = lines[line++];
                ASSERT_FALSE(drawn.empty() || (!firstLine && drawn.front() == ' ')) << where;
                starts.push_back(at);
                const std::optional<TShownLine> shown = Shown(segment, runsOf[line - 1], at);
                ASSERT_TRUE(shown) << where;
                const std::vector<size_t>& kept = shown->Kept;
                const size_t end = shown->End;
                // Spaces are dropped only where nothing but text of size 0 follows them on the line.
                for (const size_t space : shown->Dropped) {
                    ASSERT_TRUE(std::all_of(kept.begin(), kept.end(), [&](size_t i) {
                        return i < space || segment.Sizes[i] == 0;
                    })) << where;
                }
                // Behind its last text that takes room, the line shows no space that does, unless it holds no such
                // text: a line of nothing but spaces and text of size 0 keeps them.
                const auto takesRoom = [&](size_t i, bool space) {
                    return segment.Sizes[i] != 0 && (all[i] == ' ') == space;
                };
                const auto lastText =
                    std::find_if(kept.rbegin(), kept.rend(), [&](size_t i) { return takesRoom(i, false); });
                if (lastText != kept.rend()) {
                    ASSERT_TRUE(std::none_of(kept.rbegin(), lastText, [&](size_t i) { return takesRoom(i, true); }))
                        << where;
                }
                // Nothing that takes room stands behind the place where the line filled its width.
                for (const size_t i : kept) {
                    if (i > kept.front() && segment.Sizes[i] != 0) {
                        ASSERT_FALSE(fullBefore(at, i)) << where;
                    }
                }
                int height = INT_MIN;
                int64_t width = 0;
                for (const size_t i : kept) {
                    height = std::max(height, segment.Sizes[i]);
                    width += widthOf(i, i + 1);
                }
                heights.push_back(height);
                widths.push_back(width);

                const size_t next = all.find_first_not_of(' ', end);
                if (next == std::string::npos)
                    break;
                // The line broke because the next word did not fit behind it, or where a word was cut, the next
                // character; or because the line was full, and the word takes room. Pieces that meet without a space
                // break where they meet.
                const bool cut = next == end && !segment.BeginsPiece[end];
                size_t taken = cut ? next + 1 : std::min(all.find(' ', next), all.size());
                taken = std::find(segment.BeginsPiece.begin() + next + 1, segment.BeginsPiece.begin() + taken, true) -
                        segment.BeginsPiece.begin();
                ASSERT_TRUE(widthOf(at, taken) > room || (segment.Sizes[next] != 0 && fullBefore(at, next))) << where;
                at = next;
            }
            addEmptyPieces();
        }
        ASSERT_EQ(line, lines.size()) << where;

        // Each baseline lies the line's size and 15 % of the size of the line before it below the baseline before it,
        // and each output line is as wide as the characters that it shows.
        const std::vector<TTextLine>& runs = Text().GetRuns();
        double baseline = 0;
        int previous = 0;
        for (size_t first = 0, k = 0; first < runs.size(); ++k) {
            baseline += 0.15 * previous;
            baseline += heights[k];
            ASSERT_NEAR(runs[first].Y, baseline, 1e-9) << where << ", line " << k + 1;
            ASSERT_NEAR(runs[first].LineWidth, static_cast<double>(widths[k]) / 1000, 1e-9)
                << where << ", line " << k + 1;
            previous = heights[k];
            first =
                std::find_if(runs.begin() + first + 1, runs.end(), [](const TTextLine& run) { return !run.Append; }) -
                runs.begin();
        }
        EXPECT_NEAR(block.Height, baseline, 1e-9) << where;
    }
}

} // namespace
} // namespace folvanex
