/*
 * Copies one-bit rows and moves single colour planes in and out of 24-bit rows.
 */
#include "imaging/common/Rows.h"

#include "platform/PixelFormat.h"

namespace folvanex {

void CopyBilevelRow(TByteSpan source, TWritableSpan dest, size_t width, bool invert) {
    const auto size = static_cast<size_t>(PackedRowSize(width, 1));
    const uint8_t flip = invert ? 0xFF : 0x00;
    for (size_t i = 0; i < size; ++i)
        dest[i] = source[i] ^ flip;
    // A width of 10 takes 2 bytes, so the shift is 16 - 10 = 6 and the mask 0xC0 keeps the last
    // two pixels.
    dest[size - 1] &= static_cast<uint8_t>(0xFF << (size * 8 - width));
}

void GetColorPlane(TByteSpan row, int plane, TWritableSpan samples) {
    // A pixel is stored as blue, green, red, so plane 0, red, is at offset 2.
    for (size_t x = 0; x < row.size() / 3; ++x)
        samples[x] = row[3 * x + 2 - plane];
}

void SetColorPlane(TWritableSpan row, int plane, TByteSpan samples) {
    for (size_t x = 0; x < row.size() / 3; ++x)
        row[3 * x + 2 - plane] = samples[x];
}

} // namespace folvanex
