/*
 * Checks how palette transparency is classified, how a mask is blended onto a plain colour, and
 * how a colour table is replaced. The inputs are built in memory, and the tests share no state.
 */
#include "imaging/twImageProcs_7.h"
#include "platform/Numbers.h"
#include "tests/support/Support.h"

#include <numeric>

namespace folvanex {
namespace {

// A single 00 among FF entries reduces to an index, here entry 1 with its colour. Two zeros, or a
// value between 00 and FF, keep the table.
TEST(Alpha, PaletteAlphasResolveToTheSimplestKind) {
    const std::pair<const char*, TAlphaKind> cases[] = {
        {"FF 00 FF", TAlphaKind::Index},     {"FF 80", TAlphaKind::PaletteTable}, {"00 00", TAlphaKind::PaletteTable},
        {"00 80", TAlphaKind::PaletteTable}, {"FF FF", TAlphaKind::None},
    };
    for (const auto& [values, kind] : cases) {
        TAlpha alpha;
        alpha.SetPaletteColor(1, 0x123456);
        for (const uint8_t value : Hex(values))
            alpha.SetPaletteAlpha(uint8_t(alpha.TrnsCount++), value);
        alpha.ResolvePaletteAlpha();
        EXPECT_EQ(alpha.Kind, kind) << values;
        EXPECT_EQ(alpha.TransparentColor, kind == TAlphaKind::Index ? 0x123456U : 0U) << values;
    }
}

TEST(Alpha, IntegerBlendingMatchesTheFormula) {
    TBMPImage levels(pf8bit, 256, 256);
    TAlpha alpha;
    alpha.Kind = TAlphaKind::Mask;
    alpha.Mask = levels;
    for (int y = 0; y < 256; ++y) {
        // Levels run along x and alpha along y, so the 256 x 256 pixels cover every pair of the
        // two.
        std::iota(levels.WritableScanLine(y).begin(), levels.WritableScanLine(y).end(), uint8_t{0});
        std::ranges::fill(alpha.Mask.WritableScanLine(y), uint8_t(y));
    }
    for (const uint8_t background : Hex("00 01 80 FF")) {
        TBMPImage image = levels;
        BlendAlphaOntoColor(image, alpha, MakeGray(background));
        for (int y = 0; y < 256; ++y) {
            const double share = static_cast<float>(y) / 255;
            // For alpha 51, background 255 and level 100 this expects 20 + 204 = 224.
            for (int x = 0; x < 256; ++x)
                ASSERT_EQ(image.ScanLine(y)[x], Round(x * share + (1 - share) * background));
        }
    }

    // With the alpha one row short of the picture, blending must leave even the rows that both
    // have unchanged.
    alpha.SetHeight(255);
    TBMPImage image = levels;
    BlendAlphaOntoColor(image, alpha, clWhite);
    EXPECT_TRUE(SamePixels(image, levels));
}

TEST(ColorTables, ChangeColoursButNoPixelValues) {
    TBitmap source = TestPicture(pf4bit, 9, 1);
    TBitmap bitmap;
    CopyScanLines(source, bitmap);
    SetBitmapColors(bitmap, {0x010203, 0x040506, 0x070809}, 0);
    EXPECT_EQ(ToBytes(bitmap.ScanLine(0)), ToBytes(source.ScanLine(0)));
    EXPECT_EQ(GetBitmapColors(bitmap), (TColorTable{0x010203, 0x040506}));
    // Red is the low byte of a colour, so entry 1, 0x040506, has red 6. Asking for 999 entries
    // must be harmless.
    EXPECT_EQ(ReadColorTable(bitmap, 1, 999)[0].Red, 6);
    EXPECT_EQ(ReadColorTable(bitmap, 0, 1)[1].Red, 0);
}

} // namespace
} // namespace folvanex
