/*
 * Compares the PNG reader and writer with netpbm and ImageMagick, whose commands read a file
 * called in and leave their result in out. Files from those programs are decoded here, directly or
 * by way of a PDF, and files written here are decoded by netpbm. Pixels and alpha have to agree in
 * both directions, and the repeatable test pictures give each run the same input.
 */
#include "imaging/twPNGImage_7.h"
#include "tests/support/posix/PDFTools.h"

namespace folvanex {
namespace {

struct TKind {
    int ColorType;
    int BitDepth;
};

/// Has another program write a picture of exactly that kind. The grey picture also serves as the alpha channel.
TBytes MakePNG(const TKind& kind, bool interlaced, int width, int height) {
    const TBytes picture = ToPPM(TestPicture(pf24bit, width, height));
    // The highest sample value: 3 for two bits, 65535 for sixteen.
    const std::string largest = std::to_string((1 << kind.BitDepth) - 1);
    if (kind.ColorType == 3) {
        const std::string colors = std::to_string(1 << kind.BitDepth);
        return Convert(picture, "convert in -colors " + colors + " -strip -define png:color-type=3" +
                                    " -define png:bit-depth=" + std::to_string(kind.BitDepth) +
                                    (interlaced ? " -interlace PNG" : "") + " png:out");
    }
    // Grey with alpha gets a mirrored copy of the grey as its alpha, so mixing up the two channels
    // would show.
    const std::map<int, std::string> channels{
        {0, "cat grey"},
        {2, "cat rgb"},
        {4, "pamflip -lr grey | pamstack -tupletype=GRAYSCALE_ALPHA grey -"},
        {6, "pamstack -tupletype=RGB_ALPHA rgb grey"},
    };
    // Scaling 8-bit samples to 65535 multiplies them by 257, which makes both bytes equal. The
    // gamma step lets them differ, so taking the wrong byte can be noticed.
    return Convert(picture, "pamdepth " + largest + " in | pnmgamma 1.1 >rgb; ppmtopgm rgb >grey;" +
                                channels.at(kind.ColorType) + " | pamtopng" + (interlaced ? " -interlace" : "") +
                                " >out");
}

/// As netpbm reads it, with the high bytes of 16-bit samples.
TBitmap NetpbmPixels(TByteSpan file, const std::string& options = "") {
    // Byte 24 is the bit depth in the header. Scaled directly, 12FF would round up to 13; cut to
    // 12 and widened to 1212, it scales to exactly 12.
    const std::string highBytes = file[24] == 16 ? " | pamfunc -shiftright=8 | pamfunc -multiplier=257" : "";
    return FromPPM(Convert(file, "pngtopam " + options + " in" + highBytes + " | pamdepth 255 | ppmtoppm >out"));
}

class PNGKinds : public testing::TestWithParam<TKind> {};

TEST_P(PNGKinds, GiveNetpbmsPixelsAndAlpha) {
    const TKind kind = GetParam();
    for (const bool interlaced : {false, true}) {
        // When interlaced, 1 x 1 has pixels in one of the seven passes and 3 x 2 in four, which
        // tests empty passes. A width of 37 leaves the last byte of a row partly used at depths
        // below 8.
        for (const auto& [width, height] : {std::pair{1, 1}, {3, 2}, {37, 19}}) {
            SCOPED_TRACE(testing::Message() << width << " x " << height << (interlaced ? ", interlaced" : ""));
            const TBytes file = MakePNG(kind, interlaced, width, height);
            TtwPNGImage png;
            Load(png, file);
            // Stops if the other program chose another kind than the one asked for, since the
            // comparison would then test the wrong case.
            ASSERT_EQ(static_cast<int>(png.Info.Header.ColorType), kind.ColorType);
            ASSERT_EQ(png.Info.Header.BitDepth, kind.BitDepth);
            ASSERT_EQ(png.Info.Header.InterlaceMethod, interlaced);
            // The largest size is compared after a trip through a PDF, the smaller ones as loaded.
            EXPECT_TRUE(SamePixels(width == 37 ? PixelsInPDF(file) : png.GetBitmap(), NetpbmPixels(file)));
            if (kind.ColorType >= 4) {
                EXPECT_TRUE(SamePixels(png.Info.Alpha.Mask, NetpbmPixels(file, "-alpha")));
            }
        }
    }
}

// These are the fifteen pairs of colour type and bit depth that the PNG standard allows.
constexpr TKind AllKinds[] = {{0, 1}, {0, 2}, {0, 4}, {0, 8}, {0, 16}, {2, 8}, {2, 16}, {3, 1},
                              {3, 2}, {3, 4}, {3, 8}, {4, 8}, {4, 16}, {6, 8}, {6, 16}};
INSTANTIATE_TEST_SUITE_P(All, PNGKinds, testing::ValuesIn(AllKinds));

TEST(PNGFiles, EveryFilterIsUndoneAtEveryPixelSize) {
    const TBytes picture = ToPPM(TestPicture(pf24bit, 37, 19));
    // Filters refer to the byte one whole pixel to the left. The loops give pixels of 1, 3 and 4
    // bytes, then 2, 6 and 8.
    for (const char* largest : {"255", "65535"}) {
        for (const char* channels : {"grey", "rgb", "-alpha=grey rgb"}) {
            const auto filtered = [&](const char* filter) {
                return Convert(picture, std::string("pamdepth ") + largest + " in | pnmgamma 1.1 >rgb;" +
                                            "ppmtopgm rgb >grey; pnmtopng -force " + filter + " " + channels + " >out");
            };
            // The filter must not affect the samples, so the unfiltered file serves as reference
            // for the other four.
            const TBitmap expected = NetpbmPixels(filtered("-nofilter"));
            for (const char* filter : {"-sub", "-up", "-avg", "-paeth"})
                EXPECT_TRUE(SamePixels(Decode<TtwPNGImage>(filtered(filter)), expected))
                    << largest << filter << channels;
        }
    }
}

TEST(PNGFiles, WhatWeWriteReadsBackInNetpbm) {
    const TBitmap mask = TestPicture(pf8bit, 37, 19, GrayRamp(256));
    const TBitmap pictures[] = {
        TestPicture(pf1bit, 37, 19),
        TestPicture(pf1bit, 37, 19, GrayRamp(2)),
        TestPicture(pf4bit, 37, 19),
        TestPicture(pf4bit, 37, 19, GrayRamp(16)),
        TestPicture(pf8bit, 37, 19),
        TestPicture(pf8bit, 37, 19, GrayRamp(16)),
        TestPicture(pf24bit, 37, 19),
        TestPicture(pf32bit, 37, 19),
        mask,
    };
    for (TBitmap picture : pictures) {
        TtwPNGImage png;
        png.Assign(&picture);
        EXPECT_TRUE(SamePixels(NetpbmPixels(Save(png)), picture));
        // The same object is saved again, now with a mask. A PNG palette holds alpha for entries,
        // not for pixels, so the palette pictures are the hard cases here.
        png.Info.Alpha.Kind = TAlphaKind::Mask;
        png.Info.Alpha.Mask = mask;
        EXPECT_TRUE(SamePixels(NetpbmPixels(Save(png)), picture));
        EXPECT_TRUE(SamePixels(NetpbmPixels(Save(png), "-alpha"), mask));
    }
}

} // namespace
} // namespace folvanex
