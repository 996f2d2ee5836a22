/*
 * Checks that independent PDF programs find the text, links, colours and information that were put
 * into a document. The Readers fixture saves shapes, texts and an image together on one page as
 * all.pdf, and its tests extract the text or sample pixels of the rendered page. The sampled spots
 * are tied to the coordinates in the drawing helpers, so both must change together. Two further
 * tests build documents of their own, for line ends in the information and for a file with large
 * streams and many objects.
 */
#include "platform/CodePage.h"
#include "tests/support/posix/PDFTools.h"

namespace folvanex {
namespace {

void Place(TFolvane& engine, int resource, double x, double y, double angle = 0) {
    const int index = engine.ApplyResource(1, resource);
    engine.Locate(1, index, x, y);
    engine.Rotate(1, index, angle);
}

void DrawShapes(TFolvane& engine) {
    Place(engine, engine.CreateGraphic(), 0, 0);
    engine.SetFillColor(MakeColor(255, 0, 0));
    engine.Rectangle(40, 40, 120, 100);
    engine.SetFillColor(MakeColor(0, 255, 0));
    engine.Circle(180, 70, 30);
    engine.SetFillColor(MakeColor(0, 0, 255));
    // Turned by 45 degrees, the ellipse covers 305, 95, which lies 35 points along its long axis,
    // but not 305, 45. A turn the other way would swap the two spots.
    engine.Ellipse(280, 70, 50, 15, 45);
    engine.SetLineWidth(6);
    engine.DrawLine(340, 70, 400, 70);
    engine.SetLineWidth(1);
}

void WriteTexts(TFolvane& engine) {
    const int embedded = engine.AddFont(u"/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf");
    const int referenced = engine.AddFont(u"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    // Numbers 1 to 14 are taken before a font is added, so the added ones are 15 and 16. On
    // failure ASSERT_EQ leaves only this function, which must return void for it.
    ASSERT_EQ(referenced, 16);
    engine.SetEmbedFont(embedded, true);

    Place(engine, engine.CreateText(), 40, 800);
    for (int font = 1; font <= 14; ++font) {
        engine.SetTextFont(font);
        // Fonts 13 and 14 have symbols in place of letters: "abc" reads back as αβχ and ❁❂❃.
        engine.WriteText(font <= 12 ? u"Font " + FromUTF8(std::to_string(font)) : u"abc");
    }

    Place(engine, engine.CreateText(), 500, 800);
    engine.SetTextFont(embedded);
    engine.SetTextAlign(taRight);
    engine.SetTextMaxWidth(150);
    engine.WriteText(u"Grüße (from) a paragraph that wraps and ends with ");
    engine.AppendText = true;
    engine.WriteLink(u"a link", u"https://example.org/a_(b)");
    engine.AppendText = false;

    Place(engine, engine.CreateText(), 300, 400, 30);
    // This font is not embedded, unlike the one before.
    engine.SetTextFont(referenced);
    engine.SetTextSkewY(15);
    engine.WriteText(u"Turned");
}

void PlaceImage(TFolvane& engine) {
    TBitmap quarters = PictureOf({"RG", "BY"});
    // A quarter turn anticlockwise brings the red top left quarter to the bottom left and the
    // green one above it.
    Place(engine, engine.AddImageBytes(Save(quarters)), 100, 300, 90);
    // Place returns no index, but the newest object is the last one, and indices start at 1.
    engine.ScaleObject(1, engine.GetPage(1)->Objects.Count(), 4000);
}

class Readers : public testing::Test {
protected:
    Readers() {
        TFolvane engine;
        engine.AddPage(0);
        DrawShapes(engine);
        WriteTexts(engine);
        PlaceImage(engine);
        engine.SaveToFile(Folder.Path("all"));
    }

    TTempFolder Folder;
};

TEST_F(Readers, FindTheTextAndTheLink) {
    EXPECT_TRUE(PassesQPDF(AsText(Folder.Read("all.pdf"))));
    // The squeezed line ends become single blanks, so the wrapped paragraph can be found as one
    // string.
    const std::string text = RunTool(Folder, "pdftotext -raw all.pdf - | tr -s '\\n' ' '");
    for (const char* piece :
         {"Font 1 Font 2", "Font 12 αβχ ❁❂❃", "Grüße (from) a paragraph that wraps and ends with a link"})
        EXPECT_NE(text.find(piece), std::string::npos) << piece << " in " << text;
    EXPECT_NE(RunTool(Folder, "pdfinfo -url all.pdf").find("https://example.org/a_(b)"), std::string::npos);
}

TEST_F(Readers, ShowEverythingInItsPlace) {
    // Colours have red in the low byte, so 0x0000FF is red and 0x00FFFF yellow. The spot 205, 95
    // is inside the square around the circle but 35 points from its centre, beyond the radius of
    // 30.
    const struct {
        int X;
        int Y;
        TColor Color;
    } spots[] = {
        {80, 70, 0x0000FF}, {180, 70, 0x00FF00},  {205, 95, clWhite},   {305, 95, 0xFF0000},  {305, 45, clWhite},
        {370, 71, clBlack}, {120, 320, 0x0000FF}, {120, 360, 0x00FF00}, {160, 320, 0xFF0000}, {160, 360, 0x00FFFF},
    };
    // At 72 dpi a pixel is one point, and rows count from the top of the 842-point page.
    for (const char* command : {"pdftoppm -r 72 all.pdf", "mutool draw -q -r 72 -F ppm -o - all.pdf"}) {
        const TBitmap page = FromPPM(AsBytes(RunTool(Folder, command)));
        for (const auto& spot : spots)
            EXPECT_EQ(page.GetRowColors(842 - spot.Y)[spot.X], spot.Color) << command << " " << spot.X << "," << spot.Y;
    }
}

TEST(Information, ReadsBackWithItsLineEnds) {
    const TTempFolder folder;
    TFolvane engine;
    engine.AddPage(0);
    engine.Title = u"a\nb";
    engine.Subject = u"one\rtwo";
    // In a PDF string a bare CR reads as LF, and a backslash before a line end would swallow it,
    // so both need escapes to come back.
    engine.Author = u"(\r\r)\\\r";
    engine.Keywords = u"first\r\nsecond";
    engine.SaveToFile(folder.Path("information"));
    EXPECT_TRUE(PassesQPDF(AsText(folder.Read("information.pdf"))));
    // ascii() prints CR and LF as visible escapes, which keeps them apart from the line ends of
    // print.
    EXPECT_EQ(RunTool(folder, "/usr/bin/python3 -c 'import pikepdf\n"
                              "information = pikepdf.open(\"information.pdf\").docinfo\n"
                              "for key in \"/Title\", \"/Subject\", \"/Author\", \"/Keywords\":\n"
                              "    print(ascii(str(information[key])))'"),
              "'a\\nb'\n'one\\rtwo'\n'(\\r\\r)\\\\\\r'\n'first\\r\\nsecond'\n");
}

TEST(Saving, KeepsOffsetsRightAcrossLargeStreams) {
    TFolvane engine;
    TBitmap picture = TestPicture(pf24bit, 400, 300);
    AddPageForImage(engine, engine.AddImageBytes(Save(picture)));
    engine.ApplyResource(1, engine.CreateGraphic());
    // All these circles go into one content stream, which follows the image data.
    for (int i = 0; i < 3000; ++i)
        engine.Circle(i / 7.0, i / 11.0, 3);
    // A thousand more pages put many objects behind the large streams, and qpdf checks that the
    // table still leads to them.
    for (int i = 0; i < 1000; ++i)
        engine.AddPage(0);
    EXPECT_TRUE(PassesQPDF(PDFOf(engine)));
}

} // namespace
} // namespace folvanex
