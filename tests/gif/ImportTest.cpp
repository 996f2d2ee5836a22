/*
 * Turns small bitmaps into GIF images, reduces their colours and optimises their frames, then
 * compares pixels, tables and error messages with what is expected. Some tests go through Save and
 * a fresh load, so that writer and reader are checked together. Sketched frames store letters as
 * indexes, K as 0 up to W as 7 and the transparent '.' as 8; the tests that swap a table
 * afterwards rely on those numbers.
 */
#include "platform/Screen.h"
#include "tests/gif/Frames.h"

namespace folvanex {
namespace {

TBitmap Flat(TColor color, int width, int height) {
    TBitmap bitmap(pf24bit, width, height);
    TBitmapCanvas(bitmap).FillRect(bitmap.GetBounds(), color);
    return bitmap;
}

TEST(GIFImport, IndexedBitmapsComeBackFromBothEncoders) {
    for (const TPixelFormat format : {pf1bit, pf4bit, pf8bit}) {
        for (const TGIFEncoding encoding : {geLZW, geRunLength}) {
            TBitmap bitmap = TestPicture(format, 161, 90);
            TGIFImage image;
            image.Encoding = encoding;
            image.Assign(&bitmap);
            EXPECT_TRUE(SamePixels(Decode<TGIFImage>(Save(image)), bitmap)) << int{format};
        }
    }
}

TEST(GIFImport, ATransparentColourGetsAnEntryOfItsOwn) {
    TBitmap bitmap = PictureOf({"RGGB"});
    bitmap.TransparentColor = MakeColor(0, 255, 0);
    TGIFImage image;
    image.Assign(&bitmap);
    // The three colours of the picture fit in 0 to 2, so 3 is one past them.
    EXPECT_EQ(image.Frames[0].TransparentIndex(), 3);
    TBitmap target = PictureOf({"WWWW"});
    TBitmapCanvas(target).Draw(0, 0, image);
    EXPECT_TRUE(SamePixels(target, PictureOf({"RWWB"})));
}

TEST(GIFImport, Refusals) {
    TBitmap bitmap = TestPicture(pf24bit, 40, 40);
    TGIFImage image;
    EXPECT_EQ(ErrorOf([&] { Save(image); }), "Image is empty");
    EXPECT_EQ(ErrorOf([&] { image.Add(image.Header); }), "Object type not supported for operation");
    image.Reduction = rdNone;
    // The 1600 pixels hold more colours than a table of 256 can, and rdNone merges none of them.
    EXPECT_EQ(ErrorOf([&] { image.Assign(&bitmap); }), "Color table overflow");
    image.Reduction = rdCustomPalette;
    EXPECT_EQ(ErrorOf([&] { image.Assign(&bitmap); }), "Scan line index out of range");

    image.Reset();
    Sketch(image, {{{"RG"}}});
    EXPECT_EQ(ErrorOf([&] { image.SetWidth(1); }), "Image width too small for contained frames");
    // Table sizes in a GIF are powers of two, so the nine sketched colours take sixteen entries
    // and 16 is the first index without one.
    image.Frames[0].PixelAt(1, 0) = 16;
    EXPECT_EQ(ErrorOf([&] { Save(image); }), "Color not in color table");
}

TEST(GIFReduction, EachPaletteHasItsNearestColour) {
    // The low byte of a TColor is red: 0x0000FF has the gray 0.299 * 255 = 76 = 0x4C. For black
    // and white, 0x7F and 0x80 lie on either side of the threshold. The cube has steps of 0x33,
    // and its case pins where a channel moves up: 0x30 becomes 0x33 while 0x2F becomes 0.
    const struct {
        TGIFReduction Reduction;
        TColor Color;
        TColor Expected;
    } cases[] = {
        {rdNone, 0x123456, 0x123456},        {rdStock20, 0x0303F0, 0x0000FF},       {rdHalftone256, 0xFEFEFE, clWhite},
        {rdFourGrays, 0xB0B0B0, 0xC0C0C0},   {rdBlackWhite, 0x808080, clWhite},     {rdBlackWhite, 0x7F7F7F, clBlack},
        {rdGrayRamp, 0x0000FF, 0x4C4C4C},    {rdCube216, 0x2F30FF, 0x0033FF},       {rdOctree, 0x123456, 0x123456},
        {rdOctreeStock, 0x123456, 0x123456}, {rdCustomPalette, 0x102030, 0x202020},
    };
    for (const auto& entry : cases) {
        const TBitmap reduced =
            ReduceBitmapColors(Flat(entry.Color, 2, 2), entry.Reduction, dkNearest, 99, {clWhite, 0x202020});
        EXPECT_TRUE(SamePixels(reduced, Flat(entry.Expected, 2, 2))) << int{entry.Reduction};
    }
    EXPECT_TRUE(ReduceBitmapColors(Flat(0, 1, 1), rdCube216, TGIFDitherKind(7), 8, {}).GetEmpty());
}

TEST(GIFReduction, TheOctreeKeepsToItsLimit) {
    const TBitmap picture = TestPicture(pf24bit, 60, 40);
    // A limit of 4 bits allows 2^4 = 16 colours, and the other 240 entries of the palette stay
    // black.
    const TPalette few = ReduceBitmapColors(picture, rdOctree, dkNearest, 4, {}).Colors();
    EXPECT_EQ(TPalette(few.begin() + 16, few.end()), TPalette(240, clBlack));
    const TBitmap many = ReduceBitmapColors(picture, rdOctreeStock, dkNearest, 8, {});
    EXPECT_TRUE(SamePixels(many, picture, 64));
    // The twenty stock colours are split over both ends of the palette: the first ten end at 9 and
    // the last ten start at 246, which leaves the entries between them to the octree.
    EXPECT_EQ(many.Colors()[9], StockPalette()[9]);
    EXPECT_EQ(many.Colors()[246], StockPalette()[10]);
}

TEST(GIFReduction, EveryKernelKeepsTheBrightness) {
    for (const auto kind : {dkFloydSteinberg, dkStucki, dkSierra, dkJarvisJudiceNinke, dkStevensonArce, dkBurkes}) {
        // Gray 64 is a quarter of white, so about 4096 / 4 = 1024 pixels have to become white,
        // which is index 1.
        const TBitmap reduced = ReduceBitmapColors(Flat(MakeGray(64), 64, 64), rdBlackWhite, kind, 8, {});
        int white = 0;
        for (int y = 0; y < 64; ++y)
            white += int(std::ranges::count(reduced.ScanLine(y), 1));
        EXPECT_NEAR(white, 1024, 70) << int{kind};
        // In a picture one pixel wide, the neighbours to the left and right that a kernel spreads
        // to lie outside.
        EXPECT_EQ(ReduceBitmapColors(Flat(MakeGray(64), 1, 5), rdBlackWhite, kind, 8, {}).GetHeight(), 5);
    }
}

TEST(GIFOptimizer, MergesCropsAndCleansUp) {
    TGIFImage image;
    Sketch(image, {{{"RRRR"}, 0, 0, 0, 5}, {{"RRRR"}, 0, 0, 0, 7}, {{"RGRR"}}});
    AddLoop(image.Frames[0], 0);
    image.Frames[2].ExtensionList.Add(std::make_unique<TGIFCommentExtension>(image.Frames[2]));
    image.Header.ScreenDescriptor.BackgroundIndex = 7;
    // The first two frames show the same, so they become one with the delay 5 + 7 = 12. The last
    // frame differs from them only in its second pixel and shrinks to that.
    image.OptimizeFrames(osColorMaps | osMergePixels | osCrop | osCleanup);

    ASSERT_EQ(image.Frames.Count(), 2);
    EXPECT_EQ(image.Frames[0].ControlExtension->GetDelay(), 12);
    EXPECT_EQ(image.Frames[0].ExtensionList.Count(), 2);
    EXPECT_EQ(image.Frames[1].ExtensionList.Count(), 1);
    EXPECT_EQ(image.Frames[1].BoundsRect(), RectAt(1, 0, 1, 1));
    EXPECT_EQ(image.GlobalColors().Count(), 4);
    // Index 7 was white and the table now has four entries, so the background index must have been
    // renumbered along with the colours.
    EXPECT_EQ(image.BackgroundColor(), clWhite);
    EXPECT_EQ(ErrorOf([&] { image.OptimizeFrames(osReduceColors, rdCustomPalette); }), "Invalid reduction method");
}

TEST(GIFOptimizer, OptimisedTablesStillHoldEveryPixel) {
    // The first frame's last pixel lies beyond the global table, and is black. Only the second frame's table makes
    // the file's pixels wide enough for it.
    TGIFImage image;
    Sketch(image, {{{"RGK"}}, {{"RG"}}});
    image.GlobalColors().ImportPalette(PictureOf({"KRGB"}).GetRowColors(0));
    image.Frames[0].PixelAt(2, 0) = 5;
    // Eight colours need three bits for a pixel, enough for the index 5 above; the four global
    // ones need only two.
    image.Frames[1].LocalColors.ImportPalette(PictureOf({"WRGYBMCK"}).GetRowColors(0));

    // Optimising a copy keeps the original frames for the comparison below.
    TGIFImage sorted;
    sorted.Assign(&image);
    sorted.OptimizeFrames(osColorMaps);
    TGIFImage loaded;
    Load(loaded, Save(sorted));
    for (const int i : {0, 1})
        EXPECT_TRUE(SamePixels(*loaded.Frames[i].GetBitmap(), *image.Frames[i].GetBitmap())) << i;

    // This switch is global. ErrorOf catches whatever is thrown, so the switch is off again before
    // any later save.
    OptimizeOnWrite = true;
    TMemoryStream written;
    const std::string error = ErrorOf([&] { image.WriteData(written); });
    OptimizeOnWrite = false;
    EXPECT_EQ(error, "no error");

    // A frame without any table shows the first frame's colours, and black beyond them.
    TGIFImage borrowing;
    // Y is index 3, one past the three colours that the first frame gets below, so it comes back
    // black.
    Sketch(borrowing, {{{"RG"}}, {{"KY"}}});
    borrowing.GlobalColors().Clear();
    borrowing.Frames[0].LocalColors.ImportPalette(PictureOf({"KRG"}).GetRowColors(0));
    borrowing.OptimizeFrames(osCrop);
    Load(loaded, Save(borrowing));
    EXPECT_TRUE(SamePixels(*loaded.Frames[1].GetBitmap(), PictureOf({"KK"})));
}

} // namespace
} // namespace folvanex
