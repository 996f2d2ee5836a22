/*
 * Works out pixel kinds, bitmap formats, row sizes and chunk checksums from PNG's colour types and
 * bit depths, and raises the general error for a bad file.
 */
#include "imaging/png/PNGFormat.h"

#include "platform/Zlib.h"

#include <algorithm>

namespace folvanex {
namespace {

using enum TPNGColorType;

// clang-format off
constexpr std::pair<TPNGColorType, int> PixelKinds[] = {
    {Gray, 1}, {Gray, 2}, {Gray, 4}, {Gray, 8}, {Gray, 16},
    {RGB, 8}, {RGB, 16},
    {Palette, 1}, {Palette, 2}, {Palette, 4}, {Palette, 8},
    {GrayAlpha, 8}, {GrayAlpha, 16},
    {RGBAlpha, 8}, {RGBAlpha, 16},
};
// clang-format on

} // namespace

void RefusePNG() {
    throw EInvalidGraphic("Image is not a valid PNG.");
}

uint32_t ChunkCRC(std::string_view type, TByteSpan data) {
    // Carrying the first result into the second call gives the checksum of type and data joined,
    // without joining them.
    return UpdateCRC(UpdateCRC(0, AsBytes(type)), data);
}

uint8_t PixelKindOf(TPNGColorType colorType, int bitDepth) {
    const auto* kind = std::ranges::find(PixelKinds, std::pair{colorType, bitDepth});
    if (kind == std::end(PixelKinds))
        RefusePNG();
    // The position in the table is the result, so the order of its entries matters: RGB with 8
    // bits gives 5.
    return static_cast<uint8_t>(kind - PixelKinds);
}

TPixelFormat PixelFormatOf(const TPNGHeader& header) {
    if (ColorSamplesOf(header.ColorType) == 3)
        return pf24bit;
    if (header.BitDepth >= 8)
        return pf8bit;
    // Depth 2 shares the 4-bit format.
    return header.BitDepth == 1 ? pf1bit : pf4bit;
}

TPNGRowSize GetRowSize(const TPNGHeader& header, uint32_t width) {
    const int samples = ColorSamplesOf(header.ColorType) + (HasAlphaChannel(header.ColorType) ? 1 : 0);
    const int bits = samples * header.BitDepth;
    // One pixel is rounded up to whole bytes: 1 bit gives 1, four 16-bit samples give 8.
    return {PackedRowSize(width, bits), static_cast<size_t>(PackedRowSize(1, bits))};
}

} // namespace folvanex
