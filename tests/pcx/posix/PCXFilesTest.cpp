/*
 * Checks PCX reading and writing against other programs, with Netpbm's pcxtoppm as the judge of
 * the right pixels. Files made by command-line tools go into a PDF and are compared as they come
 * out of it, and files of our writer go straight to Netpbm.
 */
#include "imaging/PCXImage_7.h"
#include "tests/support/posix/PDFTools.h"

namespace folvanex {
namespace {

TBitmap NetpbmPixels(TByteSpan file) {
    return FromPPM(Convert(file, "pcxtoppm in >out"));
}

TEST(PCXFiles, ComeBackFromThePDFWithTheirPixels) {
    for (const char* command :
         {"convert in -monochrome ppm:- | ppmtopcx >out", "convert in -colors 16 ppm:- | ppmtopcx -planes=4 >out",
          "convert in -colors 200 ppm:- | ppmtopcx -8bit >out", "ppmtopcx -24bit -xpos=7 -ypos=3 in >out",
          "convert in -colors 200 pcx:out", "convert in pcx:out"}) {
        // At 37 pixels a line ends inside a byte at 1 bit and on an odd byte at 8 bits, so padding
        // must not show up as pixels.
        const TBytes file = Convert(ToPPM(TestPicture(pf24bit, 37, 19)), command);
        EXPECT_TRUE(SamePixels(PixelsInPDF(file), NetpbmPixels(file))) << command;
    }
}

TEST(PCXFiles, A256ColourFileThatEndsEarlyIsRefused) {
    for (const char* command :
         {R"(/usr/bin/python3 -c 'from PIL import Image; Image.open("in").quantize(200).save("out", "PCX")')",
          "convert in -colors 16 pcx:out", "convert in -colors 200 ppm:- | ppmtopcx -8bit >out"}) {
        const TBytes file = Convert(ToPPM(TestPicture(pf24bit, 150, 97)), command);
        TBytes wrongMarker = file;
        wrongMarker[file.size() - 769] = 0;
        // The expected pixels come from the file with its marker intact, so the altered byte can't
        // affect them.
        EXPECT_TRUE(SamePixels(PixelsInPDF(wrongMarker), NetpbmPixels(file))) << command;
        // The first three cuts end inside the map; 769 takes away marker and map and leaves the
        // pixels whole.
        for (const size_t cut : {1, 4, 400, 769})
            EXPECT_EQ(ImportError(TByteSpan(file).first(file.size() - cut)), "Error reading PCX file.") << command;
    }
}

TEST(PCXFiles, WhatWeWriteReadsBackInNetpbm) {
    for (const int width : {1, 16, 37}) {
        // The two 1-bit pictures have opposite palettes, which shows whether the writer goes by
        // the colours or just copies the bits.
        for (TBitmap picture :
             {TestPicture(pf1bit, width, 9, {clBlack, clWhite}), TestPicture(pf1bit, width, 9, {clWhite, clBlack}),
              TestPicture(pf4bit, width, 9), TestPicture(pf8bit, width, 9), TestPicture(pf32bit, width, 9)}) {
            TPCXImage image;
            image.Assign(&picture);
            EXPECT_TRUE(SamePixels(NetpbmPixels(Save(image)), picture)) << int{picture.GetPixelFormat()};
        }
    }
}

} // namespace
} // namespace folvanex
