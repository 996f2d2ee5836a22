/*
 * Exchanges PSD files with ImageMagick and Pillow in both directions. Files from ImageMagick are
 * loaded for their mode and embedded in a PDF, whose pixels are compared with what a reference
 * program reads from the same file. Files saved here are compared with the source picture, once
 * through the reference program and once through the PDF.
 */
#include "imaging/PSDImage_7.h"
#include "tests/support/posix/PDFTools.h"

namespace folvanex {
namespace {

/// ImageMagick 6 writes indexed files but cannot read them, not even its own; Pillow can.
TBitmap ReferencePixelsOf(TByteSpan file, TPSDMode mode) {
    if (mode != TPSDMode::Indexed)
        return ReferencePixels(file, "psd");
    // PPM has no palette, so the indexed picture is converted to RGB before it is saved.
    return FromPPM(Convert(
        file, R"(/usr/bin/python3 -c 'from PIL import Image; Image.open("in").convert("RGB").save("out", "PPM")')"));
}

TEST(PSDFiles, ComeBackFromThePDFWithTheirPixels) {
    // Kinds without a tolerance must match exactly. The opaque alpha adds a channel that must not
    // change the picture.
    const struct {
        const char* Options;
        TPSDMode Mode;
        int Tolerance = 0;
    } kinds[] = {
        {"-monochrome -depth 1 -compress None", TPSDMode::Bitmap},
        {"-monochrome -depth 1 -compress RLE", TPSDMode::Bitmap},
        {"-colorspace Gray -depth 8 -compress None", TPSDMode::Gray},
        {"-colorspace Gray -depth 8 -compress RLE", TPSDMode::Gray},
        {"-type Palette -compress None", TPSDMode::Indexed},
        {"-type Palette -compress RLE", TPSDMode::Indexed},
        {"-compress None", TPSDMode::RGB},
        {"-alpha opaque -compress RLE", TPSDMode::RGB},
        {"-depth 16 -compress None", TPSDMode::RGB},
        // ImageMagick rounds once more, in 16 bits.
        {"-colorspace CMYK -compress RLE", TPSDMode::CMYK, 1},
        {"-colorspace CMYK -depth 16 -compress None", TPSDMode::CMYK, 1},
    };
    const TBitmap picture = TestPicture(pf8bit, 37, 19);
    for (const auto& kind : kinds) {
        const TBytes file = Convert(ToPPM(picture), std::string("convert in ") + kind.Options + " psd:out");
        TPSDImage image;
        Load(image, file);
        // Confirms that the options really produced the mode this row is meant to test.
        EXPECT_EQ(image.Header.Mode, kind.Mode) << kind.Options;
        EXPECT_TRUE(SamePixels(PixelsInPDF(file), ReferencePixelsOf(file, kind.Mode), kind.Tolerance)) << kind.Options;
    }
}

TEST(PSDFiles, WhatWeWriteReadsBackInOtherProgramsAndInThePDF) {
    // Black and white make a bitmap in either palette order, so the stored bits have to follow the
    // colours and not the indices. Two other greys are written as indexed, while the four-step
    // ramp becomes grey although its format has a palette.
    const std::pair<TBitmap, TPSDMode> cases[] = {
        {TestPicture(pf1bit, 37, 19, {clBlack, clWhite}), TPSDMode::Bitmap},
        {TestPicture(pf1bit, 37, 19, {clWhite, clBlack}), TPSDMode::Bitmap},
        {TestPicture(pf1bit, 37, 19, {MakeGray(9), MakeGray(99)}), TPSDMode::Indexed},
        {TestPicture(pf4bit, 37, 19, GrayRamp(4)), TPSDMode::Gray},
        {TestPicture(pf4bit, 37, 19), TPSDMode::Indexed},
        {TestPicture(pf8bit, 37, 19), TPSDMode::Indexed},
        {TestPicture(pf24bit, 37, 19), TPSDMode::RGB},
    };
    for (auto [picture, mode] : cases) {
        TPSDImage image;
        image.Assign(&picture);
        image.HRes = image.VRes = 150;
        const TBytes file = Save(image);
        EXPECT_EQ(image.Header.Mode, mode);
        EXPECT_TRUE(SamePixels(ReferencePixelsOf(file, mode), picture));
        EXPECT_TRUE(SamePixels(PixelsInPDF(file), picture));
    }
}

} // namespace
} // namespace folvanex
