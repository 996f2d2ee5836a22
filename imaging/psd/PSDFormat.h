#pragma once

#include <cstdint>
#include <string_view>

namespace folvanex {

/// The signature, the version and six reserved bytes.
constexpr std::string_view PSDPreamble{"8BPS\0\1\0\0\0\0\0\0", 12};

/// The signature and the ID of the image resource that holds the resolution, and the size of its data.
constexpr std::string_view ResolutionBlockStart = "8BIM\x03\xED";
constexpr uint32_t ResolutionDataSize = 16;

/// An indexed picture's palette has this many red values, then as many green and as many blue.
constexpr size_t PSDPaletteSize = 256;

constexpr bool IsValidPSDSize(uint32_t columns, uint32_t rows) {
    constexpr uint32_t largest = 30000;
    return columns >= 1 && columns <= largest && rows >= 1 && rows <= largest;
}

} // namespace folvanex
