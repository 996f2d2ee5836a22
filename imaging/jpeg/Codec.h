#pragma once

#include "imaging/jpegextra_7.h"

namespace folvanex {

// Both report their progress as `owner`'s, and raise EJPEG or what its handler raises.

/// Fills `bitmap` row by row, so that a progress handler can show it. A `palette` that is not empty is the one that
/// colour data are reduced to if the options ask for eight bits.
void DecodeJPEG(TByteSpan data, const TJPEGOptions& options, const TPalette& palette, TGraphic& owner,
                TBMPImage& bitmap);

/// For the option Grayscale the bitmap must come from MakeGrayscale; otherwise it may have any format.
TBytes EncodeJPEG(TBitmap bitmap, const TJPEGOptions& options, uint16_t xDensity, uint16_t yDensity,
                  const TGraphic& owner);

/// A pf8bit copy in which each value is the mean of the pixel's red, green and blue.
TBitmap MakeGrayscale(const TBitmap& bitmap);

} // namespace folvanex
