#pragma once

#include <cstdint>
#include <vector>

namespace folvanex {

/// 0x00BBGGRR, as in Windows.
using TColor = uint32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
/// Stands for no colour at all.
constexpr TColor clNone = 0x1FFFFFFF;

constexpr TColor MakeColor(uint8_t red, uint8_t green, uint8_t blue) {
    return TColor{red} | TColor{green} << 8 | TColor{blue} << 16;
}

constexpr TColor MakeGray(uint8_t level) {
    return MakeColor(level, level, level);
}

constexpr uint8_t RedOf(TColor color) {
    return static_cast<uint8_t>(color);
}

constexpr uint8_t GreenOf(TColor color) {
    return static_cast<uint8_t>(color >> 8);
}

constexpr uint8_t BlueOf(TColor color) {
    return static_cast<uint8_t>(color >> 16);
}

constexpr bool IsGray(TColor color) {
    return RedOf(color) == GreenOf(color) && GreenOf(color) == BlueOf(color);
}

/// Up to 256 colours. An empty palette stands for none.
using TPalette = std::vector<TColor>;

/// `count` evenly spaced greys from black to white; `count` is 2, 4, 16 or 256.
TPalette GrayRamp(int count);

/// The index of the first of the entries closest to `color`; 0 for an empty palette.
uint8_t NearestColorIndex(const TPalette& palette, TColor color);

} // namespace folvanex
