#pragma once

#include "imaging/gif/Settings.h"
#include "platform/Bitmap.h"

namespace folvanex {

/// A pf8bit copy of `bitmap` in the colours that `reduction` chooses, or for rdNone a pf24bit one. It is empty for an
/// unknown reduction or dither kind and for an empty custom palette. `reductionDepth` is held to 1..8.
TBitmap ReduceBitmapColors(const TBitmap& bitmap, TGIFReduction reduction, TGIFDitherKind dither, int reductionDepth,
                           const TPalette& customPalette);

} // namespace folvanex
