/*
 * Sends BMP files through other programs and compares pixels. ImageMagick and Netpbm write
 * variants that are imported, stored in a PDF and read back from it; our own BMP output is in turn
 * decoded by outside readers. Comparison is exact except for 16-bit pictures, where programs may
 * round differently.
 */
#include "imaging/bmpimage_7.h"
#include "tests/support/posix/PDFTools.h"

namespace folvanex {
namespace {

TEST(BMPFiles, ComeBackFromThePDFWithTheirPixels) {
    const struct {
        const char* Command;
        int Tolerance = 0;
    } kinds[] = {
        {"convert in -monochrome bmp3:out"},
        {"convert in -colors 2 ppm:- | ppmtobmp -bpp=1 >out"},
        {"convert in -colors 11 ppm:- | ppmtobmp -bpp=4 >out"},
        {"convert in -colors 100 ppm:- | ppmtobmp -bpp=8 >out"},
        {"convert in -colors 100 ppm:- | ppmtobmp -os2 -bpp=8 >out"},
        {"convert in -colors 100 -compress RLE bmp3:out"},
        {"convert in -colorspace Gray -type Palette -compress none bmp:out"},
        {"convert in bmp2:out"},
        {"convert in bmp3:out"},
        {"convert in -alpha opaque bmp:out"},
        // Readers differ in how they widen five and six bits to eight.
        {"convert in -define bmp:subtype=RGB555 bmp:out", 1},
        {"convert in -define bmp:subtype=RGB565 bmp:out", 1},
    };
    // With 37 pixels a row, every depth from 1 to 24 bits leaves a row that needs padding to four
    // bytes, for example 111 bytes padded to 112 at 24 bits. A mistake in the stride would
    // therefore shift the picture.
    const TBytes picture = ToPPM(TestPicture(pf24bit, 37, 19));
    for (const auto& kind : kinds) {
        const TBytes file = Convert(picture, kind.Command);
        // The expected pixels come from a reference decoder reading the same file, not from the
        // source picture, because several commands reduce the colours first.
        const TBitmap expected = ReferencePixels(file, "bmp");
        for (const TxCompressFormat compression : {cfNone, cfZIP}) {
            TFolvane engine;
            // The colours of each file decide which of the four settings applies, so they are set
            // alike and the loop tests the compression it means to.
            engine.SetCompressionBW(compression);
            engine.SetCompressionIndexed(compression);
            engine.SetCompressionGray(compression);
            engine.SetCompressionRGB(compression);
            EXPECT_TRUE(SamePixels(PixelsInPDF(engine, file), expected, kind.Tolerance)) << kind.Command;
        }
    }
}

TEST(BMPFiles, DataThatBeginWithALineFeedKeepIt) {
    // Index 10 is the line feed itself, so the palette needs 11 entries. Their red component is 10
    // as well, which puts a line feed at the start of the indexed data, of the palette and of the
    // 24-bit data.
    TBitmap indexed(pf8bit, 2, 1, TPalette(11, MakeColor('\n', 0, 255)));
    indexed.WritableScanLine(0)[0] = '\n';
    TBitmap direct = indexed;
    direct.SetPixelFormat(pf24bit);
    for (TBitmap& bitmap : std::array{indexed, direct}) {
        TFolvane engine;
        // A line break separates the stream keyword from its data, and a reader could take a
        // leading line feed for part of that break and lose a byte. Compression would hide the
        // case, because the stream would then begin with other bytes.
        engine.SetCompressionIndexed(cfNone);
        engine.SetCompressionRGB(cfNone);
        EXPECT_TRUE(SamePixels(PixelsInPDF(engine, Save(bitmap), TPDFReader::Poppler), bitmap));
        EXPECT_TRUE(SamePixels(PixelsInPDF(engine, Save(bitmap), TPDFReader::MuPDF), bitmap));
        EXPECT_TRUE(PassesQPDF(PDFOf(engine)));
    }
}

TEST(BMPFiles, WhatWeWriteReadsBackInOtherPrograms) {
    const std::string pillow =
        R"(/usr/bin/python3 -c 'from PIL import Image; Image.open("in").convert("RGB").save("out", "PPM")')";
    // One picture for each depth, and for 1 bit a second one whose two colours are not black and
    // white, so that a reader has to use the stored palette.
    for (const TBitmap& picture :
         {TestPicture(pf1bit, 37, 19, {clBlack, clWhite}),
          TestPicture(pf1bit, 37, 19, {MakeGray(9), MakeColor(200, 0, 0)}), TestPicture(pf4bit, 37, 19),
          TestPicture(pf8bit, 37, 19), TestPicture(pf16bit, 37, 19), TestPicture(pf24bit, 37, 19),
          TestPicture(pf32bit, 37, 19)}) {
        TBMPImage image(picture);
        image.SetXPelsPerMeter(3780);
        image.SetYPelsPerMeter(2835);
        const TBytes file = Save(image);
        EXPECT_TRUE(SamePixels(ReferencePixels(file, "bmp"), picture)) << int{picture.GetPixelFormat()};
        // Pillow widens five bits to eight in its own way.
        const int tolerance = picture.GetPixelFormat() == pf16bit ? 1 : 0;
        EXPECT_TRUE(SamePixels(FromPPM(Convert(file, pillow)), picture, tolerance)) << int{picture.GetPixelFormat()};
    }
}

} // namespace
} // namespace folvanex
