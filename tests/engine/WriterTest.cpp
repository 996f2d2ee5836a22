/*
 * Checks the exact text of the PDF output, from single numbers and operators up to whole
 * documents, and the file names that saving accepts. The document tests fill a TFolvane, get its
 * output through PDFOf, ContentOf or ObjectOf, and compare it with literals. Object numbers in
 * those literals follow from the order in which the writer meets pages and resources, so an added
 * page or resource shifts the ones behind it. The saving tests work in a temporary folder and also
 * check that no unwanted file appears there.
 */
#include "engine/pdf/Output.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/File.h"
#include "tests/support/Documents.h"
#include "tests/support/TestFont.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>

namespace folvanex {
namespace {

using namespace std::chrono_literals;

// Serves as the program's clock while it lives, so tests declare it before the engine and keep it
// until the document is written. The destructor sets nullptr, not the clock before it, so two of
// these must not overlap.
struct TFixedClock : TClock {
    TFixedClock() { OverrideClock(this); }
    ~TFixedClock() override { OverrideClock(nullptr); }
    std::chrono::sys_seconds UTCNow() override { return std::chrono::sys_days(2024y / 3 / 7) + 9h + 15min + 5s; }
};

TEST(Numbers, HaveFifteenDigitsAndNoExponent) {
    // The 4 passed below stands for the smallest magnitude kept, 0.0001, and not for a count of
    // decimals: 0.00009999 becomes 0 instead of rounding up, while a third keeps fifteen digits.
    // NaN and infinity become 0 because PDF has no notation for them.
    const std::pair<double, std::string_view> cases[] = {
        {0.00009999, "0"},
        {-0.0, "0"},
        {-0.0001, "-0.0001"},
        {1 / 3.0, "0.333333333333333"},
        {0.1 + 0.2, "0.3"},
        {-1234567.25, "-1234567.25"},
        {99.99999999999999, "100"},
        {1e15, "1000000000000000"},
        {123456789012345678.0, "123456789012346000"},
        {-1e20, "-100000000000000000000.0"},
        {NAN, "0"},
        {-INFINITY, "0"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(FormatPDFNumber(value, 4), text);
}

TEST(Numbers, AreRoundedAsPrintfRoundsThem) {
    std::mt19937_64 random(1);
    for (int i = 0; i < 20000; ++i) {
        // The fraction runs from 1 to 10 and the exponent from -4 to 13, so values stay between
        // 0.0001 and 1e14, where %.15g uses no exponent either.
        const double fraction = 1 + static_cast<double>(random() % 900'000'000'000'000'000) / 1e17;
        // Even rounds take a multiple of 1/64, such as 1.015625, whose few digits make printf drop
        // trailing zeros.
        const double value = (i % 2 ? fraction : std::round(fraction * 64) / 64) * std::pow(10, i % 18 - 4);
        std::array<char, 32> expected{};
        std::snprintf(expected.data(), expected.size(), "%.15g", value);
        ASSERT_EQ(FormatPDFNumber(value, 4), expected.data());
    }
}

TEST(Numbers, OfTheLongestKindStillMakeOneLine) {
    constexpr double lowest = std::numeric_limits<double>::lowest();
    // Fifteen digits and 294 zeros, with the sign and ".0", make 312 characters.
    const std::string longest = "-179769313486232" + std::string(294, '0') + ".0";
    const std::string shorter = "1" + std::string(305, '0') + ".0";
    ASSERT_EQ(FormatPDFNumber(lowest), longest);
    ASSERT_EQ(FormatPDFNumber(1e305), shorter);

    // The fourth number does not fit behind the third.
    std::string line;
    // Three numbers with their spaces take 939 characters, and a fourth would end at 1251.
    WriteOperator(line, {lowest, lowest, lowest, lowest, lowest, lowest}, "c");
    std::string expected;
    for (int i = 0; i < 6; ++i)
        expected += longest + " ";
    EXPECT_EQ(line, expected + "c\r");
    // The fourth number fills the line, and the name does not fit behind it.
    line.clear();
    // The third number has only 308 characters, so the fourth ends at 1247.
    WriteOperator(line, {lowest, lowest, 1e305, lowest}, "re");
    EXPECT_EQ(line, longest + " " + longest + " " + shorter + " " + longest + " re\r");
}

TEST(Graphics, AreCopiedIntoThePageWhereverTheyArePlaced) {
    TFolvane engine;
    engine.AddPage(0);
    // The graphic goes onto the page before anything is drawn in it, and later drawing still shows
    // up there. Its place at 300, 300 does not shift the coordinates: the line starts at 10 20.
    engine.Locate(1, engine.ApplyResource(1, engine.CreateGraphic()), 300, 300);
    engine.DrawLine(10, 20, 30.5, 40);
    // Only one "3 w" comes out: 1 is the width already, the second 3 changes nothing, and -1 is
    // ignored.
    for (const int width : {1, 3, 3, -1})
        engine.SetLineWidth(width);
    engine.SetLineColor(clBlack);
    // Corners given in reverse come out as the lower left one with a positive width and height, 10
    // 20 90 30.
    engine.Rectangle(100, 50, 10, 20);
    // The curves start at the end of the turned long axis: 100 + 20 cos 30° = 117.32 and 200 + 20
    // sin 30° = 210.
    engine.Ellipse(100, 200, 20, 10, 30);
    engine.Units = umInches;
    engine.Circle(0, 0, 10 / 72.0);
    EXPECT_EQ(ContentOf(engine, 1),
              "q\n1 1 1 rg\n0 0 0 RG\n10 20 m\n30.5 40 l\nS\n3 w\n0 0 0 RG\n10 20 90 30 re\nB\n"
              "117.320508075689 210 m\n"
              "114.544679475689 214.807876168303 104.615752336606 214.211911237844 95 208.660254037844 c\n"
              "85.3842476633944 203.108596837844 79.9036633243112 194.807876168303 82.6794919243112 190 c\n"
              "85.4553205243112 185.192123831697 95.3842476633944 185.788088762156 105 191.339745962156 c\n"
              "114.615752336606 196.891403162156 120.096336675689 205.192123831697 117.320508075689 210 c\nB\n"
              "10 0 m\n10 5.5516572 5.5516572 10 0 10 c\n-5.5516572 10 -10 5.5516572 -10 0 c\n"
              "-10 -5.5516572 -5.5516572 -10 0 -10 c\n5.5516572 -10 10 -5.5516572 10 0 c\nB\nQ\n");
}

TEST(Writer, WritesTheSmallestDocumentExactly) {
    const TFixedClock clock;
    TFolvane engine;
    engine.AddPage(0);
    engine.Title = u"a(b €";
    engine.Keywords = u"k";
    // The xref table holds byte offsets: the header takes 9 bytes and object 1 another 49, so
    // object 2 is at 58. A change in length moves every later offset and the 310 after startxref.
    // Author and Subject are empty and get no key.
    EXPECT_EQ(PDFOf(engine), "%PDF-1.2\r1 0 obj\r<<\r/Type /Catalog\r/Pages 2 0 R >>\rendobj\r"
                             "2 0 obj\r<<\r/Type /Pages\r/Kids [3 0 R ]\r/Count 1\r>>\rendobj\r"
                             "3 0 obj\r<<\r/Type /Page\r/Parent 2 0 R \r/MediaBox [ 0 0 595 842]\r>>\rendobj\r"
                             "4 0 obj\r<< \r/Producer (Tarnwell FolvaneX 2.3)\r/Title (a\\(b \xA0)\r/Keywords (k)\r"
                             "/CreationDate (D:20240307091505Z)\r>> \rendobj\r"
                             "xref\r0 5\r0000000000 65535 f \r0000000009 00000 n \r0000000058 00000 n \r"
                             "0000000116 00000 n \r0000000189 00000 n \r"
                             "trailer\r<< \r/Size 5\r/Info 4 0 R\r/Root 1 0 R\r>> \rstartxref\r310\r%%EOF\r");
}

TEST(Writer, WritesInformationInTheEncodingThatReadersAssume) {
    // In PDFDocEncoding the euro sign is 0xA0, so U+00A0 has no byte there. One such character
    // sends the whole string to UTF-16BE in hex, where parentheses need no backslash. The literal
    // is split after \xFF because the A would be read as part of the escape.
    const std::pair<std::u16string_view, std::string_view> cases[] = {
        {u"5€ – “q” ’ • … —", "(5\xA0 \x85 \x8Dq\x8E \x90 \x80 \x83 \x84)"},
        {u"Œ™ŁıˆÿA\t", "(\x96\x92\x95\x9A\x1A\xFF"
                       "A\t)"},
        {u"a(b)é", "(a\\(b\\)\xE9)"},
        // A raw CR would be read as an LF.
        {u"one\rtwo", "(one\\rtwo)"},
        {u"first\r\nsecond\nthird", "(first\\r\nsecond\nthird)"},
        {u"(\r\r\\", "(\\(\\r\\r\\\\)"},
        // Anything else, in UTF-16BE.
        {u"Ω", "<FEFF03A9>"},
        {u"中文 (🙂)", "<FEFF4E2D658700200028D83DDE420029>"},
        {u"\u00A0\u00AD\x7Fé", "<FEFF00A000AD007F00E9>"},
        {u"soft\u00ADhyphen", "<FEFF0073006F0066007400AD00680079007000680065006E>"},
    };
    for (const auto& [title, written] : cases) {
        TFolvane engine;
        engine.AddPage(0);
        engine.Title = title;
        // Object 4 is the information, behind the catalog, the page tree and the only page. The
        // line end in the search makes the value match to its end.
        EXPECT_NE(ObjectOf(PDFOf(engine), 4).find("/Title " + std::string(written) + "\n"), std::string::npos)
            << written;
    }
}

TEST(Writer, WritesAddressesInASCIIAsTheirCharactersInUTF8) {
    // Percent signs stay, so %41 is not encoded twice. A lone surrogate is written as U+FFFD, and
    // parentheses and backslashes are escaped only for the PDF string.
    const std::pair<std::u16string_view, std::string_view> cases[] = {
        {u"https://de.example/München?q=%41#top", "(https://de.example/M%C3%BCnchen?q=%41#top)"},
        {u"a b\t\x7F€\x81~", "(a%20b%09%7F%E2%82%AC%C2%81~)"},
        {u"(\\)", "(\\(\\\\\\))"},
        {u"https://cjk.example/中文", "(https://cjk.example/%E4%B8%AD%E6%96%87)"},
        {u"🙂 Ā", "(%F0%9F%99%82%20%C4%80)"},
        {u"lone \xD800", "(lone%20%EF%BF%BD)"},
    };
    for (const auto& [address, written] : cases) {
        TFolvane engine;
        engine.AddPage(0);
        engine.ApplyResource(1, engine.CreateText());
        engine.SetTextFont(TTestFont().AddTo(engine));
        engine.WriteLink(u"text", address);
        TBitmap bitmap(pf8bit, 2, 2);
        engine.SetImageLink(1, engine.ApplyResource(1, engine.AddImageBytes(Save(bitmap))), address);

        const std::string pdf = PDFOf(engine);
        const std::string action = "/A << /URI " + std::string(written) + "/S /URI >> ";
        int links = 0;
        for (size_t at = pdf.find(action); at != std::string::npos; at = pdf.find(action, at + 1))
            ++links;
        // One link comes from WriteLink and one from SetImageLink, which must write the address
        // alike.
        EXPECT_EQ(links, 2) << written;
    }
}

TEST(Writer, NumbersSharedObjectsAtTheirFirstUse) {
    const TFixedClock clock;
    TFolvane engine;
    TBitmap bitmap(pf8bit, 2, 2);
    const int image = engine.AddImageBytes(Save(bitmap));
    const int text = engine.CreateText();
    engine.WriteText(u"x");
    for (int page = 1; page <= 3; ++page)
        engine.AddPage(0);
    for (const int resource : {text, image, image})
        engine.ApplyResource(2, resource);
    // Index 3 is the second placement of the image, behind the text and the first placement.
    engine.SetImageLink(2, 3, u"u");
    engine.ApplyResource(3, image);
    engine.ApplyResource(3, engine.CreateText());

    const std::string pdf = PDFOf(engine);
    const std::string start = "<<\n/Type /Page\n/Parent 2 0 R \n/MediaBox [ 0 0 595 842]\n/Resources \n<<\n"
                              "/XObject <<\n/Im1 7 0 R \n>>\n/ProcSet [ /PDF /ImageC ]\n/Font <<\n";
    // Page 2 is object 4 and what it uses takes the numbers up to 11, so page 3 is object 12.
    // There the image is still 7 0 R, and the new text, in which nothing was written, adds no
    // font.
    EXPECT_EQ(ObjectOf(pdf, 2), "<<\n/Type /Pages\n/Kids [3 0 R 4 0 R 12 0 R ]\n/Count 3\n>>\n");
    EXPECT_EQ(ObjectOf(pdf, 4), start + "/SF5 10 0 R \n>>\n>>\n/Contents 5 0 R\n/Annots [ 11 0 R ]\n>>\n");
    EXPECT_EQ(ObjectOf(pdf, 12), start + ">>\n>>\n/Contents 13 0 R\n>>\n");
    // Writing again must number everything from the start; the fixed clock keeps the creation date
    // equal.
    EXPECT_EQ(PDFOf(engine), pdf);
}

TEST(Writer, RefusesObjectsOutOfTurn) {
    TPDFOutput out;
    out.Reserve(2);
    EXPECT_EQ(ErrorOf<EPDFError>([&] { out.BeginObject(2); }), "Error indexing PDF contents.");
    // The refused call has left the output usable. Finish then comes while object 2 is reserved
    // but not begun.
    out.BeginObject(1);
    EXPECT_EQ(ErrorOf<EPDFError>([&] { out.Finish(1, 1); }), "Error indexing PDF contents.");
}

TEST(Saving, CompletesTheNameAndUsesItAsGiven) {
    const TTempFolder folder;
    TFolvane engine;
    // Without pages, saving neither throws nor creates a file.
    engine.SaveToFile(folder.Path("empty"));
    EXPECT_FALSE(FileExists(folder.Path("empty.pdf")));

    engine.AddPage(0);
    // The extension is added unless the name ends in it, in capitals or not, so "c.pdf.txt" gets
    // another one. Dots and blanks stay as given.
    const std::pair<std::string_view, std::string_view> names[] = {
        {"a", "a.pdf"},     {"B.PDF", "B.PDF"}, {"c.pdf.txt", "c.pdf.txt.pdf"},
        {"d.", "d..pdf"},   {" e ", " e .pdf"}, {".pdf", ".pdf"},
        {"...", "....pdf"}, {". ", ". .pdf"}};
    for (const auto& [given, created] : names) {
        engine.SaveToFile(folder.Path(given));
        EXPECT_TRUE(AsText(folder.Read(created)).ends_with("%%EOF\r")) << given;
    }
    // Code page 1252 would turn these letters into "A/".
    engine.SaveToFile(folder.Path("Ā／x"));
    EXPECT_TRUE(FileExists(folder.Path("Ā／x.pdf")));

    // The second name ends in ".pdf" only behind a null character. A C function would stop there
    // and create page.asp, hence the check below.
    for (const std::u16string& name : {folder.Path("missing/a"), folder.Path("page.asp") + u'\0' + u".pdf"})
        EXPECT_TRUE(ErrorOf<EFCreateError>([&] { engine.SaveToFile(name); }).starts_with("Cannot create file"));
    EXPECT_FALSE(FileExists(folder.Path("page.asp")));
}

TEST(Saving, RefusesAnEmptyName) {
    const TTempFolder folder;
    TFolvane engine;
    engine.AddPage(0);
    {
        // An empty name would otherwise become ".pdf" in the current folder.
        const TCurrentFolder current(folder.Path("."));
        EXPECT_EQ(ErrorOf<EPDFError>([&] { engine.SaveToFile(u""); }), "File name is empty");
    }
    // The temporary folder was the current one during the call, so a stray file would be listed
    // here.
    EXPECT_EQ(folder.Names(), std::vector<std::string>());
}

TEST(Saving, RefusesANameThatEndsWithoutAFile) {
    const TTempFolder folder;
    std::vector<std::u16string> names = {u" ", u"   ", u"./", u".\\", u"./   ", u"C:", u".", u"..", u"C:.", u"./.."};
    for (const std::string_view last : {"", "  ", ".", ".."})
        names.push_back(folder.Path(last));
    TFolvane engine;
    {
        // Each names a folder, and would otherwise become ".pdf", "   .pdf", "..pdf" or "...pdf" in the current
        // folder or the one named.
        const TCurrentFolder current(folder.Path("."));
        // Without pages not even the name is refused, so this loop has to run before AddPage.
        for (const std::u16string& name : names)
            EXPECT_EQ(ErrorOf([&] { engine.SaveToFile(name); }), "no error") << "without pages: " << ToUTF8(name);
        engine.AddPage(0);
        for (const std::u16string& name : names) {
            EXPECT_EQ(ErrorOf<EPDFError>([&] { engine.SaveToFile(name); }),
                      "File name \"" + ToUTF8(name) + "\" has no file part");
        }
    }
    EXPECT_EQ(folder.Names(), std::vector<std::string>());
}

} // namespace
} // namespace folvanex
