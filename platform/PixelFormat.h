#pragma once

#include "platform/Bytes.h"
#include "platform/Color.h"

namespace folvanex {

/// The value is the number of bits in a pixel.
enum TPixelFormat : uint8_t {
    pf1bit = 1,   ///< Palette indexes, the leftmost pixel in the most significant bit.
    pf4bit = 4,   ///< Palette indexes, the left pixel in the high nibble.
    pf8bit = 8,   ///< Palette indexes.
    pf16bit = 16, ///< Five bits each of blue, green and red, from the low end of a little-endian word.
    pf24bit = 24, ///< Blue, green, red.
    pf32bit = 32, ///< Blue, green, red and an unused byte.
};

constexpr int BitsPerPixelOf(TPixelFormat format) {
    return format;
}

/// 0 for the formats without a palette.
constexpr int PaletteSizeOf(TPixelFormat format) {
    return format <= pf8bit ? 1 << format : 0;
}

/// The bytes that `width` pixels need, without padding.
constexpr uint64_t PackedRowSize(uint64_t width, int bitsPerPixel) {
    return (width * bitsPerPixel + 7) / 8;
}

/// The same, padded to a multiple of 4 as in a device-independent bitmap.
constexpr uint64_t PaddedRowSize(uint64_t width, int bitsPerPixel) {
    return (width * bitsPerPixel + 31) / 32 * 4;
}

/// Pixel `x` of a row of 1-, 2-, 4- or 8-bit values, packed from the most significant bit.
inline uint8_t GetPackedPixel(TByteSpan row, size_t x, int bitsPerPixel) {
    const uint64_t bit = uint64_t{x} * bitsPerPixel;
    const int shift = 8 - bitsPerPixel - static_cast<int>(bit % 8);
    return static_cast<uint8_t>(row[static_cast<size_t>(bit / 8)] >> shift & ((1 << bitsPerPixel) - 1));
}

inline void SetPackedPixel(TWritableSpan row, size_t x, int bitsPerPixel, uint8_t value) {
    const uint64_t bit = uint64_t{x} * bitsPerPixel;
    const int shift = 8 - bitsPerPixel - static_cast<int>(bit % 8);
    const int mask = ((1 << bitsPerPixel) - 1) << shift;
    uint8_t& byte = row[static_cast<size_t>(bit / 8)];
    byte = static_cast<uint8_t>((byte & ~mask) | (value << shift & mask));
}

/// Sets the first pixel of a pf24bit or pf32bit row.
inline void StoreBGR(TWritableSpan pixel, TColor color) {
    pixel[0] = BlueOf(color);
    pixel[1] = GreenOf(color);
    pixel[2] = RedOf(color);
}

/// Fills `dest` with the three-byte pixels of `source`, turning RGB into BGR or back. The two may be the same row.
inline void SwapRedBlue(TByteSpan source, TWritableSpan dest) {
    for (size_t i = 0; i + 3 <= dest.size(); i += 3) {
        const uint8_t first = source[i];
        dest[i] = source[i + 2];
        dest[i + 1] = source[i + 1];
        dest[i + 2] = first;
    }
}

} // namespace folvanex
