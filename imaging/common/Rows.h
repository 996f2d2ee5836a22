#pragma once

#include "platform/Bytes.h"

namespace folvanex {

/// Copies `width` one-bit pixels and clears the bits behind them in their last byte. `width` is not 0.
void CopyBilevelRow(TByteSpan source, TWritableSpan dest, size_t width, bool invert);

/// The planes of a colour picture: 0 is red, 1 green and 2 blue.
constexpr int ColorPlaneCount = 3;

// These move one sample for each pixel of `row`, which is a pf24bit scan line.
void GetColorPlane(TByteSpan row, int plane, TWritableSpan samples);
void SetColorPlane(TWritableSpan row, int plane, TByteSpan samples);

} // namespace folvanex
