#include "platform/CodePage.h"
#include "tests/support/posix/PDFTools.h"

#include <random>
#include <regex>

namespace folvanex {
namespace {

const char* const Fonts[] = {
    "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationMono-Regular.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};

/// A text on a page of its own: the pieces after the first are appended.
struct TWrapped {
    int Font;
    int Size;
    double MaxWidth;
    TxTextAlign Align;
    std::vector<std::u16string> Pieces;
};

/// Texts with exact fits, long words and appended pieces, then ordinary words at random.
std::vector<TWrapped> Texts() {
    std::vector<TWrapped> texts = {
        {1, 10, 60, taLeft, {u"aaaa bbbbbb"}},
        {1, 10, 60, taLeft, {u"aaaa bbbbbcc dd"}},
        {1, 10, 60, taCenter, {u"aaaa", u" bbbbb", u" cccccccccc", u" ddddddddddddd"}},
        {0, 20, 100, taLeft, {u"Incomprehensibilities"}},
        {0, 12, 150, taRight, {u"Read the ", u"documentation appended here, which wraps onto another line"}},
        {2, 11, 90, taLeft, {u"Antidisestablishmentarianism is long, ", u"and so is this"}},
    };
    // Appended pieces that begin with spaces, or hold nothing else, where the break falls at those spaces.
    for (const TxTextAlign align : {taLeft, taCenter, taRight}) {
        texts.push_back({1, 10, 100, align, {u"Hello world this", u" is the second part of it"}});
        texts.push_back({1, 10, 60, align, {u"aaaaaaaaa", u"  ", u"bb"}});
        texts.push_back({0, 10, 60, align, {u"Wide words", u" aaaa bbb", u" ", u"cccc"}});
        // Spaces that end the text in runs of their own, or before an empty run.
        texts.push_back({0, 10, 200, align, {u"Amount due", u"   "}});
        texts.push_back({0, 10, 200, align, {u"Amount due  ", u""}});
    }
    constexpr std::u16string_view words[] = {
        u"the",      u"of",      u"and",      u"account", u"balance",  u"quarter", u"increase", u"was",
        u"WWW",      u"illicit", u"minimum",  u"region",  u"delivery", u"total",   u"which",    u"for",
        u"a",        u"invoice", u"payment",  u"by",      u"northern", u"year",    u"forecast", u"to",
        u"Mammoths", u"remains", u"wildlife", u"stock",   u"with",     u"order",   u"expected", u"cost"};
    std::minstd_rand random(7);
    for (int i = 0; i < 48; ++i) {
        TWrapped& text = texts.emplace_back(TWrapped{i % 3,
                                                     8 + static_cast<int>(random() % 7),
                                                     60 + static_cast<double>(random() % 240),
                                                     static_cast<TxTextAlign>(random() % 3),
                                                     {}});
        for (int piece = 0; piece < 1 + static_cast<int>(random() % 3); ++piece) {
            std::u16string& written = text.Pieces.emplace_back(piece > 0 ? u" " : u"");
            for (int word = 0; word < 2 + static_cast<int>(random() % 12); ++word)
                written.append(word > 0 ? u" " : u"").append(words[random() % std::size(words)]);
        }
    }
    return texts;
}

/// Where the text is placed: an aligned text's lines begin there, end there or have their middle there.
constexpr double Anchors[] = {40, 297, 555};

/// A word that Poppler finds, in points from the top-left corner of the page.
struct TWord {
    std::string Text;
    double Left;
    double Right;
    double Top;
    double Bottom;
};

/// The words of each page, in reading order.
std::vector<std::vector<TWord>> WordsOfPages(const TTempFolder& folder) {
    const std::string pages = RunTool(folder, "pdftotext -bbox wrapped.pdf -");
    const std::regex word(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    std::vector<std::vector<TWord>> words;
    for (size_t page = pages.find("<page "); page != std::string::npos; page = pages.find("<page ", page + 1)) {
        const std::string text = pages.substr(page, pages.find("</page>", page) - page);
        std::vector<TWord>& onPage = words.emplace_back();
        for (std::sregex_iterator it(text.begin(), text.end(), word), end; it != end; ++it)
            onPage.push_back(
                {(*it)[5], std::stod((*it)[1]), std::stod((*it)[3]), std::stod((*it)[2]), std::stod((*it)[4])});
    }
    return words;
}

/// The words of one output line each.
std::vector<std::vector<TWord>> Lines(const std::vector<TWord>& words) {
    std::vector<std::vector<TWord>> lines;
    for (const TWord& word : words) {
        // Lines are a font size and more apart.
        if (lines.empty() || std::abs(lines.back().back().Bottom - word.Bottom) > 1)
            lines.emplace_back();
        lines.back().push_back(word);
    }
    return lines;
}

std::string WithoutSpaces(std::string text) {
    std::erase(text, ' ');
    return text;
}

TEST(WrappedText, KeepsToItsWidthInEveryFont) {
    const std::vector<TWrapped> texts = Texts();
    TFolvane engine;
    std::vector<double> spaces;
    for (const char* font : Fonts)
        engine.AddFont(FromUTF8(font));
    for (int page = 1; const TWrapped& text : texts) {
        engine.AddPage(page);
        engine.Locate(page, engine.ApplyResource(page, engine.CreateText()), Anchors[text.Align], 800);
        engine.SetTextFont(15 + text.Font);
        engine.SetTextSize(text.Size);
        engine.SetTextMaxWidth(text.MaxWidth);
        engine.SetTextAlign(text.Align);
        spaces.push_back(engine.GetTextLineWidth(u" "));
        for (const std::u16string& piece : text.Pieces) {
            engine.AppendText = &piece != text.Pieces.data();
            engine.WriteText(piece);
        }
        ++page;
    }
    const TTempFolder folder;
    engine.SaveToFile(folder.Path("wrapped"));
    EXPECT_TRUE(PassesQPDF(AsText(folder.Read("wrapped.pdf"))));

    const std::vector<std::vector<TWord>> pages = WordsOfPages(folder);
    ASSERT_EQ(pages.size(), texts.size());
    for (size_t page = 0; page < pages.size(); ++page) {
        const TWrapped& text = texts[page];
        const std::vector<std::vector<TWord>> lines = Lines(pages[page]);
        std::string written;
        std::string drawn;
        for (const std::u16string& piece : text.Pieces)
            written += ToUTF8(piece);
        for (size_t line = 0; line < lines.size(); ++line) {
            const double width = lines[line].back().Right - lines[line].front().Left;
            std::string words;
            for (const TWord& word : lines[line])
                words += word.Text + " ";
            drawn += words;
            const std::string where = "page " + std::to_string(page + 1) + ", \"" + words + "\"";
            // Poppler gives three decimals.
            if (words.size() > 2) {
                EXPECT_LE(width, text.MaxWidth + 0.002) << where;
            }
            // The spaces at a break take no room at either end of a line.
            const double ends[] = {lines[line].front().Left, (lines[line].front().Left + lines[line].back().Right) / 2,
                                   lines[line].back().Right};
            EXPECT_NEAR(ends[text.Align], Anchors[text.Align], 0.002) << where;
            // A line breaks only where the next word does not fit behind it.
            if (line + 1 < lines.size()) {
                const TWord& next = lines[line + 1].front();
                EXPECT_GT(width + spaces[page] + next.Right - next.Left, text.MaxWidth - 0.002) << where;
            }
        }
        EXPECT_EQ(WithoutSpaces(drawn), WithoutSpaces(written)) << "page " << page + 1;
    }
}

/// A piece of text, written with AppendText on unless it begins a line of its own.
struct TPiece {
    int Size;
    std::u16string Text;
    double MaxWidth = -1;
    bool Appended = true;
};

/// Each line is as high as the largest size among its pieces, and the spaces that end it take no room, whatever text
/// of size 0 follows them.
TEST(WrappedText, IsAsHighAsItsPiecesAndAlignedWithoutItsEndingSpaces) {
    const struct {
        std::vector<TPiece> Pieces;
        double Height;
        double Width;
    } cases[] = {
        // Empty pieces before and after text in another size.
        {{{30, u""}, {10, u"Total"}}, 30, 22.23},
        {{{10, u"Total"}, {30, u""}}, 30, 22.23},
        // Blank lines with text of size 0 appended keep the height of the line end that began them.
        {{{10, u"Line one\n"}, {0, u"hidden"}, {10, u"Line three", -1, false}}, 33, 44.47},
        {{{10, u"Line one"}, {10, u"\n"}, {0, u"hidden"}, {10, u"Line three", -1, false}}, 33, 44.47},
        // Text of size 0 after a line end in the same piece is a line of its own, 0 high.
        {{{10, u"Line one"}, {0, u"\nhidden"}, {10, u"Line three", -1, false}}, 21.5, 44.47},
        // A line end that begins an appended text adds nothing to the line before it.
        {{{10, u"abc"}, {20, u"\r\nHeading"}}, 31.5, 74.48},
        {{{10, u""}, {20, u"\r\nHeading"}}, 31.5, 74.48},
        // Nothing is added to a full line: neither an empty piece nor one of negative size.
        {{{30, u"l", 5}, {40, u"", 5}}, 30, 6.66},
        {{{10, u"Invoice"}, {-12, u"5", 30}}, -0.5, 31.68},
        // An empty piece stays where a word takes the place of the spaces behind it, whether they fit or not; the
        // spaces that end a line go with their size.
        {{{30, u"", 50}, {10, u"   ", 50}, {10, u"bbbbbbbb", 50}}, 30, 44.48},
        {{{30, u"", 20}, {10, u"          ", 20}, {10, u"bbb", 20}}, 30, 16.68},
        {{{10, u"Amount"}, {40, u"   "}}, 10, 34.46},
        {{{10, u"Amount"}, {40, u"   "}, {0, u"ref"}}, 10, 34.46},
        // Spaces before text of size 0, in the same run and in a run of their own, end their line.
        {{{14, u"Amount due  "}, {0, u"ref"}}, 14, 75.488},
        {{{14, u"Amount due"}, {14, u"   "}, {0, u"ref"}}, 14, 75.488},
        {{{14, u"Amount due"}, {14, u"   "}, {0, u"ref  "}, {0, u"  "}, {0, u"x"}}, 14, 75.488},
        {{{14, u"Amount due  ", 100}, {0, u"ref", 100}, {14, u" and more", 100}}, 30.1, 75.488},
        // Inside a line they stay.
        {{{14, u"Amount "}, {0, u"ref"}, {14, u"due"}}, 14, 75.488},
        // A line of nothing but spaces and text of size 0 keeps its spaces.
        {{{14, u"   "}, {0, u"ref"}}, 14, 11.676},
    };
    TFolvane engine;
    const int font = engine.AddFont(FromUTF8(Fonts[0]));
    int page = 0;
    for (const TxTextAlign align : {taLeft, taCenter, taRight}) {
        for (const auto& each : cases) {
            engine.AddPage(++page);
            engine.Locate(page, engine.ApplyResource(page, engine.CreateText()), Anchors[1], 800);
            engine.SetTextFont(font);
            engine.SetTextAlign(align);
            for (const TPiece& piece : each.Pieces) {
                engine.AppendText = &piece != each.Pieces.data() && piece.Appended;
                engine.SetTextSize(piece.Size);
                engine.SetTextMaxWidth(piece.MaxWidth);
                engine.WriteText(piece.Text);
            }
            engine.AppendText = false;
            const std::string where = "page " + std::to_string(page) + ", " + ToUTF8(each.Pieces.front().Text);
            EXPECT_NEAR(engine.GetTextBlockHeight(), each.Height, 1e-9) << where;
            EXPECT_NEAR(engine.GetTextBlockWidth(), each.Width, 1e-9) << where;
        }
    }
    const TTempFolder folder;
    engine.SaveToFile(folder.Path("wrapped"));
    const std::vector<std::vector<TWord>> pages = WordsOfPages(folder);
    ASSERT_EQ(pages.size(), static_cast<size_t>(page));
    for (size_t index = 0; index < pages.size(); ++index) {
        const TxTextAlign align = static_cast<TxTextAlign>(index / std::size(cases));
        // Text of a negative size is drawn mirrored, leftwards from where it begins.
        if (std::ranges::any_of(cases[index % std::size(cases)].Pieces,
                                [](const TPiece& piece) { return piece.Size < 0; }))
            continue;
        // Poppler gives text of size 0 a box without height.
        std::vector<TWord> words;
        std::ranges::copy_if(pages[index], std::back_inserter(words),
                             [](const TWord& word) { return word.Bottom > word.Top; });
        for (const std::vector<TWord>& line : Lines(words)) {
            const double ends[] = {line.front().Left, (line.front().Left + line.back().Right) / 2, line.back().Right};
            EXPECT_NEAR(ends[align], Anchors[1], 0.002) << "page " << index + 1 << ", " << line.front().Text;
        }
    }
}

} // namespace
} // namespace folvanex
