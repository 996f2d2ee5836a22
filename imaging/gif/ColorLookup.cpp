/*
 * Maps a colour to a palette index together with the colour found there. The lookups for the cube,
 * the greys and black and white compute the index directly. TFastColorLookup instead searches its
 * palette and remembers the answer in a table of cells, so its answers can depend on the colours
 * asked for earlier.
 */
#include "imaging/gif/ColorLookup.h"

#include <algorithm>
#include <cstdlib>

namespace folvanex {
namespace {

TColor CubeColor(int red, int green, int blue) {
    const auto component = [](int level) { return static_cast<uint8_t>(level * CubeStep); };
    return MakeColor(component(red), component(green), component(blue));
}

/// 256 times the brightness.
int WeightedSum(TColor color) {
    // The weights add up to 256, so white gives 255 * 256 and the shift by 8 in TGrayScaleLookup
    // stays within a byte.
    return RedOf(color) * 77 + GreenOf(color) * 150 + BlueOf(color) * 29;
}

int Distance(TColor a, TColor b) {
    return std::abs(RedOf(a) - RedOf(b)) + std::abs(GreenOf(a) - GreenOf(b)) + std::abs(BlueOf(a) - BlueOf(b));
}

} // namespace

TPalette Create216ColorPalette() {
    TPalette palette(216);
    for (int i = 0; i < 216; ++i)
        palette[i] = CubeColor(i / 36, i / 6 % 6, i % 6);
    return palette;
}

TColorMatch TNetscapeColorLookup::Match(TColor color) {
    // Adding 3 moves up only components just below a level: 47 gives 0, 48 gives 1, and 255 gives
    // 258 / 51 = 5, the highest level.
    const auto level = [](int component) { return (component + 3) / CubeStep; };
    const int red = level(RedOf(color));
    const int green = level(GreenOf(color));
    const int blue = level(BlueOf(color));
    return {static_cast<uint8_t>(red * 36 + green * 6 + blue), CubeColor(red, green, blue)};
}

TColorMatch TGrayScaleLookup::Match(TColor color) {
    const auto gray = static_cast<uint8_t>(WeightedSum(color) >> 8);
    return {gray, MakeGray(gray)};
}

TColorMatch TMonochromeLookup::Match(TColor color) {
    // Grey 127 gives exactly the threshold and becomes black; 128 becomes white.
    return WeightedSum(color) > 127 * 256 ? TColorMatch{1, clWhite} : TColorMatch{0, clBlack};
}

TFastColorLookup::TFastColorLookup(TPalette palette) : Palette(std::move(palette)), Cells(1 << 15, Unknown) {
    // Match returns the index as a byte, so entries from 256 on are dropped.
    Palette.resize(std::min<size_t>(Palette.size(), 256));
    // Backwards, so that the first entry in a cell is the one that stays.
    for (int i = static_cast<int>(Palette.size()) - 1; i >= 0; --i)
        CellOf(Palette[i]) = static_cast<int16_t>(i);
}

TColorMatch TFastColorLookup::Match(TColor color) {
    int16_t& cell = CellOf(color);
    // Cells that hold a palette entry were filled by the constructor and need no search. For
    // others the first nearest entry is stored, and later colours of the same cell get it without
    // a new comparison.
    if (cell == Unknown) {
        const auto distance = [color](TColor entry) { return Distance(entry, color); };
        cell = static_cast<int16_t>(std::ranges::min_element(Palette, {}, distance) - Palette.begin());
    }
    return {static_cast<uint8_t>(cell), Palette[cell]};
}

int16_t& TFastColorLookup::CellOf(TColor color) {
    // Five bits of each component form a 15-bit number, which matches the 1 << 15 cells. Red 255,
    // green 8 and blue 0 give 31 + 32 = 63.
    return Cells[RedOf(color) >> 3 | GreenOf(color) >> 3 << 5 | BlueOf(color) >> 3 << 10];
}

} // namespace folvanex
