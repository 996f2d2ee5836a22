#pragma once

#include "platform/Color.h"

namespace folvanex {

/// For amounts of ink, where 0 is none.
constexpr TColor CMYKToRGB(uint8_t cyan, uint8_t magenta, uint8_t yellow, uint8_t black) {
    // The light left is 255 - round(ink / 255 * (255 - black) + black). A multiple of 1/255 is never a tie, so
    // integers give exactly that.
    const auto light = [black](int ink) { return static_cast<uint8_t>(((255 - ink) * (255 - black) + 127) / 255); };
    return MakeColor(light(cyan), light(magenta), light(yellow));
}

/// For samples stored inverted, where 255 is no ink.
constexpr TColor InvertedCMYKToRGB(uint8_t cyan, uint8_t magenta, uint8_t yellow, uint8_t black) {
    const auto ink = [](uint8_t stored) { return static_cast<uint8_t>(255 - stored); };
    return CMYKToRGB(ink(cyan), ink(magenta), ink(yellow), ink(black));
}

} // namespace folvanex
