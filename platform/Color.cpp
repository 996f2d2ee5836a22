/*
 * Builds grey palettes and finds the palette entry nearest to a colour by squared distance in red,
 * green and blue.
 */
#include "platform/Color.h"

#include <algorithm>

namespace folvanex {

TPalette GrayRamp(int count) {
    TPalette palette(count);
    // A count of 4 gives 0, 85, 170 and 255. A count of 1 would divide by zero.
    for (int i = 0; i < count; ++i)
        palette[i] = MakeGray(static_cast<uint8_t>(i * 255 / (count - 1)));
    return palette;
}

uint8_t NearestColorIndex(const TPalette& palette, TColor color) {
    const auto distance = [color](TColor entry) {
        const int red = RedOf(entry) - RedOf(color);
        const int green = GreenOf(entry) - GreenOf(color);
        const int blue = BlueOf(entry) - BlueOf(color);
        return red * red + green * green + blue * blue;
    };
    return static_cast<uint8_t>(std::ranges::min_element(palette, {}, distance) - palette.begin());
}

} // namespace folvanex
