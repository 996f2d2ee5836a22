/*
 * Follows BMP pictures from import to the finished PDF: which filter their colours select, how
 * rows and palettes are stored, which objects and page operators are written, and how resolution
 * sets the size. BMPOf wraps a bitmap as BMP bytes with a chosen resolution, and most tests pass
 * those to a new engine and compare the result exactly. The last tests give it broken data and
 * missing files and pin down the error texts, which differ between importing and counting images.
 */
#include "engine/images/ImageEncoding.h"
#include "platform/CodePage.h"
#include "tests/support/Documents.h"

namespace folvanex {
namespace {

TBytes BMPOf(const TBitmap& bitmap, int32_t xPelsPerMeter = 0, int32_t yPelsPerMeter = 0) {
    TBMPImage image(bitmap);
    image.SetXPelsPerMeter(xPelsPerMeter);
    image.SetYPelsPerMeter(yPelsPerMeter);
    return Save(image);
}

// The black-and-white setting stays at its default, which gives Group 4 for pure black and white
// in either order, but ZIP once black becomes grey 9. Colour decides the class, not depth: a 1-bit
// red and white picture counts as indexed, and 0x090908 is no grey because one component is off by
// one.
TEST(Encoding, FollowsTheSettingOfTheColourClass) {
    TImageSettings settings;
    settings.SetCompressionGray(cfJPEG);
    settings.SetCompressionIndexed(cfNone);
    settings.SetCompressionRGB(TxCompressFormat{200});
    const struct {
        TPixelFormat Format;
        TPalette Palette;
        TColorClass Class;
        TxCompressFormat Filter;
    } cases[] = {
        {pf1bit, {clBlack, clWhite}, TColorClass::BlackAndWhite, cfGroup4},
        {pf1bit, {clWhite, clBlack}, TColorClass::BlackAndWhite, cfGroup4},
        {pf1bit, {MakeGray(9), clWhite}, TColorClass::BlackAndWhite, cfZIP},
        {pf1bit, {0x0000FF, clWhite}, TColorClass::Indexed, cfNone},
        {pf4bit, {clWhite, MakeGray(9)}, TColorClass::Gray, cfJPEG},
        {pf8bit, {clWhite, 0x090908}, TColorClass::Indexed, cfNone},
        {pf32bit, {}, TColorClass::RGB, cfZIP},
    };
    for (const auto& each : cases) {
        const TBitmap bitmap(each.Format, 1, 1, each.Palette);
        EXPECT_EQ(std::tuple(ColorClassOf(bitmap), FilterFor(bitmap, settings)), std::tuple(each.Class, each.Filter));
    }
}

TEST(Encoding, WritesRowsWithoutPaddingAndFullPalettes) {
    // BMP rows are padded to four bytes and the image data must not be: a row of two 24-bit pixels
    // takes 6 bytes instead of 8, so two rows give 12. They come out top row first, with red
    // before blue.
    TFolvane engine;
    EXPECT_EQ(Inflate(Import(engine, BMPOf(PictureOf({"BR", "GW"}))).Data), Hex("0000FF FF0000 00FF00 FFFFFF"));

    // Five 4-bit pixels need 3 bytes, which BMP pads to 4. The last pixel has index 7 although the
    // palette has a single entry, so the stored palette is filled up with black to 16 entries, 16
    // * 3 = 48 bytes.
    TBitmap indexed(pf4bit, 5, 2, {0x030201});
    indexed.WritableScanLine(1)[2] = 0x70;
    const TPDFImageRes& image = Import(engine, BMPOf(indexed));
    TBytes palette = Hex("010203");
    palette.resize(48);
    EXPECT_EQ(Inflate(image.Data), Hex("000000 000070"));
    EXPECT_EQ(Inflate(image.Palette), palette);
}

TEST(ImageObjects, DescribeTheDataAndCountTheLastCarriageReturn) {
    TFolvane engine;
    engine.SetCompressionIndexed(cfNone);
    TBitmap bitmap(pf1bit, 8, 1, {MakeColor('a', 'b', 'c'), MakeColor('d', 'e', 'f')});
    bitmap.WritableScanLine(0)[0] = 'X';
    AddPageForImage(engine, engine.AddImageBytes(BMPOf(bitmap)));
    const std::string pdf = PDFOf(engine);
    // Length is one more than the data: 2 for the single byte X, and 7 for the six palette bytes
    // in object 8. Eight 1-bit pixels make exactly one byte, and without compression both streams
    // stay readable.
    EXPECT_EQ(ObjectOf(pdf, 6), "<<\n/Type /XObject\n/Subtype /Image\n/Width 8\n/Height 1\n/BitsPerComponent 1\n"
                                "/ColorSpace 7 0 R \n/Length 2 >>\nstream\nX\nendstream\n");
    EXPECT_EQ(ObjectOf(pdf, 7), "[/Indexed /DeviceRGB 1\n8 0 R ]\n");
    EXPECT_EQ(ObjectOf(pdf, 8), "<<\n/Length 7 >>\nstream\nabcdef\nendstream\n");
}

TEST(ImagePlacements, ScaleAndTurnAboutTheTopLeftCorner) {
    TFolvane engine;
    engine.AddPage(0);
    // 5906 pixels per metre are 150 dpi, so 300 by 150 pixels measure 2 by 1 inches, or 144 by 72
    // points.
    const int image = engine.AddImageBytes(BMPOf(TBitmap(pf24bit, 300, 150), 5906, 5906));
    for (int index = 1; index <= 2; ++index) {
        engine.Locate(1, engine.ApplyResource(1, image), 100, 700);
        engine.LinkBorder = index == 1;
        engine.SetImageLink(1, index, u"u");
    }
    engine.Rotate(1, 2, 90);
    engine.ScaleObject(1, 2, 50);
    // Location names the top left corner, PDF the bottom left, hence 700 - 72 = 628. The second
    // copy is halved to 72 by 36 and drawn in turned axes, where (x, y) lands on (-y, x): its top
    // left corner (700, -136 + 36) lands on (100, 700), so turning and scaling leave that corner
    // in place.
    EXPECT_EQ(ContentOf(engine, 1), "q\nq\n144 0 0 72 100 628 cm\n/Im1 Do\nQ\nQ\n"
                                    "q\nq\n0 1 -1 0 0 0 cm\n72 0 0 36 700 -136 cm\n/Im1 Do\nQ\nQ\n");
    const std::string pdf = PDFOf(engine);
    EXPECT_NE(pdf.find("/Annots [ 7 0 R ]\r"), std::string::npos);
    EXPECT_NE(pdf.find("/Rect [ 100 628 244 700 ] \r/C [ 0 0 0 ] \r/Border [ 0 0 1 ] \r"), std::string::npos);
}

TEST(Import, TakesTheResolutionOrADefault) {
    // Each row holds pixels per metre across and down, then the dpi expected from them: 3780 *
    // 0.0254 rounds to 96 and 2835 * 0.0254 to 72. A missing vertical value follows the horizontal
    // one, but a missing horizontal value becomes 72 whatever the vertical one says. Negative and
    // absurdly large values end as 72 too.
    const std::array<int32_t, 4> cases[] = {
        {3780, 2835, 96, 72}, {0, 0, 72, 72}, {3780, 0, 96, 96}, {0, 3780, 72, 96}, {-3780, 17'000'000, 72, 72}};
    for (const auto& [x, y, xDpi, yDpi] : cases) {
        TFolvane engine;
        engine.Units = umInches;
        const int image = engine.AddImageBytes(BMPOf(TBitmap(pf24bit, 9, 6), x, y));
        EXPECT_DOUBLE_EQ(engine.GetImageWidth(image), 9.0 / xDpi) << x;
        EXPECT_DOUBLE_EQ(engine.GetImageHeight(image), 6.0 / yDpi) << y;
    }
}

TEST(Import, RefusesWhatIsNoPicture) {
    EXPECT_EQ(ImportError(AsBytes("B")), "Stream read error");
    EXPECT_EQ(ImportError(AsBytes("Some text")), "File is not a supported image format");
    EXPECT_EQ(ImportError(Hex("0A 03")), "File is not a supported image format");
    EXPECT_EQ(ImportError(BMPOf(TBitmap(pf24bit, 5, 0))), "File is not a supported image format");
    EXPECT_EQ(ImportError(AsBytes("BM")), "Bitmap image is not valid");
}

TEST(Import, GoesByAFilesContentNotItsName) {
    const TTempFolder folder;
    TFolvane engine;
    const std::u16string name = folder.Write("ő.jpg", BMPOf(PictureOf({"RGB"})));
    EXPECT_EQ(engine.GetImageWidth(engine.AddImageFile(name)), 3);
    EXPECT_EQ(TFolvane::GetImageCount(name), 1);

    // The last name has a null character behind the path of a file that exists. Code that stopped
    // at the null would find that file, so the whole string has to be checked. The expected
    // message goes through c_str and therefore ends at the null.
    for (const std::u16string& missing : {folder.Path("o.jpg"), folder.Path(""), name + u'\0' + u".gif"}) {
        EXPECT_EQ(ErrorOf<EPDFError>([&] { engine.AddImageFile(missing); }), "File not found");
        EXPECT_EQ(ErrorOf<EPDFError>([&] { TFolvane::GetImageCount(missing); }),
                  ("File not found: " + ToUTF8(missing)).c_str());
    }
    for (const std::string_view content : {"", "text"}) {
        EXPECT_EQ(ErrorOf<EPDFError>([&] { TFolvane::GetImageCount(folder.Write("other", AsBytes(content))); }),
                  "File is not a supported graphics format");
    }
}

} // namespace
} // namespace folvanex
