#include "platform/CodePage.h"
#include "platform/Numbers.h"
#include "tests/support/posix/PDFTools.h"

#include <cmath>
#include <set>

namespace folvanex {
namespace {

const std::u16string FontFile = u"/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";

/// Addresses with characters beyond any 8-bit code page, for a text and for an image, and how they are written.
const std::pair<std::u16string_view, std::string_view> WideAddresses[] = {
    {u"https://cjk.example/中文", "https://cjk.example/%E4%B8%AD%E6%96%87"},
    {u"https://emoji.example/🙂", "https://emoji.example/%F0%9F%99%82"},
};

/// Each word of the page that a link covers, and its URL, but for those of the skewed link.
const std::map<std::string, std::string> LinkedWords = {
    {"first", "https://a.example/"},
    {"second", "https://b.example/"},
    {"third", "https://b.example/"},
    {"fourth", "https://b.example/"},
    {"fifth", "https://b.example/"},
    {"Munich", "https://de.example/M%C3%BCnchen"},
    {"Chinese", std::string(WideAddresses[0].second)},
};

const std::pair<std::string_view, std::u16string_view> Information[] = {
    {"Title", u"Ωμέγα and 中文"},
    {"Author", u"Пётр Чайковский"},
    {"Subject", u"Emoji 🙂 and ✓"},
    {"Keywords", u"plain, “quoted”"},
};

// The skewed link: its top-left corner, size and skews.
constexpr double SkewedLeft = 300;
constexpr double SkewedTop = 700;
constexpr int SkewedSize = 20;
constexpr double SkewX = 10;
constexpr double SkewY = 15;
/// Where the skewed link is, and nothing else. Poppler finds other words in it than those written.
constexpr TPageBox SkewedArea{.Left = 280, .Bottom = 640, .Right = 590, .Top = 780};

/// Rendered at 144 dpi, two pixels a point.
constexpr int Resolution = 2;

bool IsInside(double x, double y, const TPageBox& box) {
    return box.Left <= x && x <= box.Right && box.Bottom <= y && y <= box.Top;
}

void Place(TFolvane& engine, int resource, double x, double y) {
    engine.Locate(1, engine.ApplyResource(1, resource), x, y);
}

/// One page on which every placement has something that could reach the next one, judged by Poppler, MuPDF, qpdf and
/// pikepdf.
class PageOfPlacements : public testing::Test {
protected:
    PageOfPlacements() {
        TFolvane engine;
        engine.AddPage(0);
        for (const auto& [key, text] : Information)
            InformationOf(engine, key) = text;
        const int font = engine.AddFont(FontFile);

        Place(engine, engine.CreateText(), 40, 800);
        engine.SetTextFont(font);
        engine.SetTextMaxWidth(110);
        engine.WriteLink(u"first", u"https://a.example/");
        engine.AppendText = true;
        engine.WriteLink(u" second third fourth fifth", u"https://b.example/");
        engine.AppendText = false;

        Place(engine, engine.CreateText(), 40, 740);
        engine.SetTextFont(font);
        engine.WriteLink(u"Munich", u"https://de.example/München");
        engine.AppendText = true;
        engine.WriteText(u" and ");
        engine.WriteLink(u"Chinese", WideAddresses[0].first);
        engine.AppendText = false;
        TBitmap square(pf24bit, 20, 20);
        const int linkedImage = engine.ApplyResource(1, engine.AddImageBytes(Save(square)));
        engine.Locate(1, linkedImage, 400, 300);
        engine.SetImageLink(1, linkedImage, WideAddresses[1].first);

        // A box over an underlined text.
        Place(engine, engine.CreateText(), 40, 690);
        engine.SetTextFont(font);
        engine.SetTextSize(20);
        engine.SetTextColor(MakeColor(255, 0, 0));
        engine.SetTextUnderline(true);
        engine.WriteText(u"Covered words");
        Place(engine, engine.CreateGraphic(), 0, 0);
        engine.SetFillColor(MakeColor(0, 255, 0));
        engine.SetLineColor(MakeColor(0, 255, 0));
        engine.Rectangle(30, 660, 250, 695);

        Place(engine, engine.CreateText(), SkewedLeft, SkewedTop);
        engine.SetTextFont(font);
        engine.SetTextSize(SkewedSize);
        engine.SetTextSkewX(SkewX);
        engine.SetTextSkewY(SkewY);
        engine.LinkSize = SkewedSize;
        engine.WriteLink(u"cabinet ", u"https://c.example/");
        // A run of its own, which goes on along the leaning baseline of the one before it.
        engine.AppendText = true;
        engine.LinkColor = MakeColor(255, 0, 0);
        engine.WriteLink(u"area", u"https://c.example/");
        engine.AppendText = false;
        SkewedWidth = engine.GetTextLineWidth(u"cabinet area");

        // A wide line, then one of the default width.
        Place(engine, engine.CreateGraphic(), 0, 0);
        engine.SetLineWidth(12);
        engine.DrawLine(40, 100, 260, 100);
        Place(engine, engine.CreateGraphic(), 0, 0);
        engine.DrawLine(300, 100, 520, 100);

        engine.SaveToFile(Folder.Path("page"));
        PDF = AsText(Folder.Read("page.pdf"));
        const TBitmap page = FromPPM(AsBytes(RunTool(Folder, "pdftoppm -r 144 -aa no -aaVector no page.pdf")));
        for (int y = 0; y < page.GetHeight(); ++y)
            Rows.push_back(page.GetRowColors(y));
    }

    static std::u16string& InformationOf(TFolvane& engine, std::string_view key) {
        return key == "Title"     ? engine.Title
               : key == "Author"  ? engine.Author
               : key == "Subject" ? engine.Subject
                                  : engine.Keywords;
    }

    /// The colour at a point of the page.
    TColor At(double x, double y) const {
        return Rows.at(static_cast<size_t>((842 - y) * Resolution)).at(static_cast<size_t>(x * Resolution));
    }

    /// How many pixels of a column across a horizontal line near the height y are not white.
    int InkAcross(double x, double y) const {
        int count = 0;
        for (double at = y - 15; at < y + 15; at += 1.0 / Resolution)
            count += At(x, at) != clWhite;
        return count;
    }

    TPageBox LinkTo(std::string_view url) const {
        const std::vector<TLinkRectangle> links = LinkRectangles(PDF);
        const auto found = std::ranges::find(links, url, &TLinkRectangle::URL);
        EXPECT_NE(found, links.end()) << url;
        return found != links.end() ? found->Box : TPageBox{};
    }

    TTempFolder Folder;
    std::string PDF;
    /// The rendered page.
    std::vector<std::vector<TColor>> Rows;
    double SkewedWidth = 0;
};

TEST_F(PageOfPlacements, PassTheCheckers) {
    EXPECT_TRUE(PassesQPDF(PDF));
    EXPECT_TRUE(PassesMuPDF(PDF));
}

TEST_F(PageOfPlacements, DrawEachLineWithItsOwnWidth) {
    EXPECT_GE(InkAcross(150, 100), 12 * Resolution);
    EXPECT_GE(InkAcross(410, 100), 1);
    EXPECT_LE(InkAcross(410, 100), Resolution + 1);
}

TEST_F(PageOfPlacements, CoverEachLinkedWordWithItsOwnLinksAlone) {
    const std::vector<TLinkRectangle> links = LinkRectangles(PDF);
    const std::multimap<std::string, TPageBox> words = WordBoxes(Folder, "page.pdf");
    int written = 0;
    for (const auto& [word, box] : words) {
        const double x = (box.Left + box.Right) / 2;
        const double y = (box.Bottom + box.Top) / 2;
        if (IsInside(x, y, SkewedArea))
            continue;
        ++written;
        std::set<std::string> covering;
        bool isInside = false;
        for (const auto& [url, link] : links) {
            if (IsInside(x, y, link))
                covering.insert(url);
            // Rectangles are in whole points.
            isInside = isInside || (link.Left <= box.Left + 0.5 && link.Bottom <= box.Bottom + 0.5 &&
                                    link.Right >= box.Right - 0.5 && link.Top >= box.Top - 0.5);
        }
        const auto linked = LinkedWords.find(word);
        if (linked == LinkedWords.end()) {
            EXPECT_TRUE(covering.empty()) << word << " is covered by " << *covering.begin();
        } else {
            EXPECT_EQ(covering, std::set{linked->second}) << word;
            EXPECT_TRUE(isInside) << word << " at " << box.Left << ", " << box.Bottom;
        }
    }
    // "and", "Covered" and "words" have no link.
    EXPECT_EQ(written, LinkedWords.size() + 3);
}

TEST_F(PageOfPlacements, HideUnderlinesUnderLaterPlacements) {
    for (double y = 662; y < 693; y += 0.5) {
        for (double x = 32; x < 248; x += 0.5)
            ASSERT_EQ(At(x, y), MakeColor(0, 255, 0)) << x << ", " << y;
    }
}

TEST_F(PageOfPlacements, UnderlineSkewedRunsAlongOneBaselineAndLinkAroundThem) {
    const double rise = std::tan(Radians(SkewX));
    const double baseline = SkewedTop - SkewedSize;
    // The lowest ink of a column is the underline's bottom edge, 0.15 of the size below the leaning baseline, which
    // the second run continues.
    for (const double share : {0.1, 0.5, 0.9}) {
        const double along = share * SkewedWidth;
        const double expected = baseline + along * rise - 0.15 * SkewedSize;
        double lowest = expected + 10;
        for (double y = expected + 10; y > expected - 10; y -= 1.0 / Resolution) {
            if (At(SkewedLeft + along, y) != clWhite)
                lowest = y;
        }
        EXPECT_NEAR(lowest, expected, 1) << along;
    }

    const TPageBox link = LinkTo("https://c.example/");
    // Pixels are half a point.
    const TPageBox around{link.Left - 0.5, link.Bottom - 0.5, link.Right + 0.5, link.Top + 0.5};
    int ink = 0;
    int outside = 0;
    for (double y = SkewedArea.Bottom; y < SkewedArea.Top; y += 1.0 / Resolution) {
        for (double x = SkewedArea.Left; x < SkewedArea.Right; x += 1.0 / Resolution) {
            ink += At(x, y) != clWhite;
            outside += At(x, y) != clWhite && !IsInside(x, y, around);
        }
    }
    EXPECT_GT(ink, 0);
    EXPECT_EQ(outside, 0);
}

TEST_F(PageOfPlacements, WriteAddressesAndInformationThatReadersTakeAsGiven) {
    const std::string addresses = RunTool(Folder, "pdfinfo -url page.pdf");
    const std::string annotated = RunTool(Folder, "/usr/bin/python3 -c 'import pikepdf\n"
                                                  "pdf = pikepdf.open(\"page.pdf\")\n"
                                                  "for link in pdf.pages[0].Annots:\n"
                                                  "    print(link.A.URI)'");
    EXPECT_NE(addresses.find(" https://de.example/M%C3%BCnchen\n"), std::string::npos) << addresses;
    for (const auto& [given, written] : WideAddresses) {
        EXPECT_NE(addresses.find(" " + std::string(written) + "\n"), std::string::npos) << addresses;
        EXPECT_NE(annotated.find(std::string(written) + "\n"), std::string::npos) << annotated;
    }
    for (const auto& [key, text] : Information) {
        const std::string expected = ToUTF8(text) + "\n";
        const std::string name(key);
        EXPECT_EQ(RunTool(Folder, "pdfinfo -enc UTF-8 page.pdf | sed -n 's/^" + name + ": *//p'"), expected);
        EXPECT_EQ(RunTool(Folder, "/usr/bin/python3 -c 'import pikepdf; print(pikepdf.open(\"page.pdf\").docinfo." +
                                      name + ")'"),
                  expected);
    }
}

} // namespace
} // namespace folvanex
