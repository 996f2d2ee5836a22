#include "platform/Screen.h"

namespace folvanex {

int ScreenDepth() {
    return 24;
}

TPalette StockPalette() {
    return {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0, 0xC0DCC0, 0xF0CAA6,
            0xF0FBFF, 0xA4A0A0, 0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
}

TPalette HalftonePalette() {
    // Three bits of red, three of green and two of blue.
    TPalette palette;
    for (int i = 0; i < 256; ++i) {
        const auto level = [i](int shift, int top) { return static_cast<uint8_t>((i >> shift & top) * 255 / top); };
        palette.push_back(MakeColor(level(0, 7), level(3, 7), level(6, 3)));
    }
    return palette;
}

TColor WindowColor() {
    return clWhite;
}

} // namespace folvanex
