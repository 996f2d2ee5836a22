/*
 * Moves palettes between bitmaps and fixed-size colour tables, in which entries that the bitmap
 * lacks stay zero.
 */
#include "imaging/twImageProcs_7.h"

#include <algorithm>

namespace folvanex {

TColorTable GetBitmapColors(const TBitmap& bitmap) {
    TColorTable colors{};
    std::ranges::copy(bitmap.Colors(), colors.begin());
    return colors;
}

std::array<TRGBQuad, 256> ReadColorTable(const TBitmap& bitmap, uint16_t start, uint16_t count) {
    std::array<TRGBQuad, 256> table{};
    // Stops at the end of the palette, so a range that reaches beyond it leaves the rest of the
    // table zero.
    for (size_t i = 0; i < count && start + i < bitmap.Colors().size(); ++i) {
        const TColor color = bitmap.Colors()[start + i];
        table[i] = {BlueOf(color), GreenOf(color), RedOf(color)};
    }
    return table;
}

void SetBitmapColors(TBitmap& bitmap, const TColorTable& colors, uint8_t n) {
    // `n` is one less than the bits per pixel: 0 gives 2 colours, 3 gives 16, and 7 or more gives
    // 256.
    const int count = 2 << std::min<int>(n, 7);
    bitmap.SetPalette(TPalette(colors.begin(), colors.begin() + count));
}

void CopyScanLines(TBitmap& source, TBitmap& dest) {
    dest.Assign(&source);
}

} // namespace folvanex
