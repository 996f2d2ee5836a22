#pragma once

#include "imaging/twPNGImage_7.h"

namespace folvanex {

constexpr std::string_view PNGSignature = "\x89PNG\r\n\x1A\n";

/// The unit in a pHYs chunk that makes its numbers a resolution, not just an aspect ratio.
constexpr uint8_t PNGUnitMeter = 1;

[[noreturn]] void RefusePNG();

uint32_t ChunkCRC(std::string_view type, TByteSpan data);

/// The colour samples of a pixel, without its alpha. A palette index counts as one.
constexpr int ColorSamplesOf(TPNGColorType colorType) {
    return colorType == TPNGColorType::RGB || colorType == TPNGColorType::RGBAlpha ? 3 : 1;
}

constexpr bool HasAlphaChannel(TPNGColorType colorType) {
    return colorType == TPNGColorType::GrayAlpha || colorType == TPNGColorType::RGBAlpha;
}

/// Refuses a pair that PNG does not define.
uint8_t PixelKindOf(TPNGColorType colorType, int bitDepth);

/// The format of the bitmap that such pixels are decoded into.
TPixelFormat PixelFormatOf(const TPNGHeader& header);

struct TPNGRowSize {
    /// Without the filter type in front.
    uint64_t RowBytes;
    /// How far a filter looks to the left: at least 1.
    size_t BytesPerPixel;
};

TPNGRowSize GetRowSize(const TPNGHeader& header, uint32_t width);

} // namespace folvanex
