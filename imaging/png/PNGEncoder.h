#pragma once

#include "imaging/twPNGImage_7.h"

namespace folvanex {

/// A whole PNG file, not interlaced. Sets the header in `info` to the one that it writes. Raises EInvalidGraphic for an
/// empty bitmap.
TBytes EncodePNG(TBitmap bitmap, TPNGInfo& info);

} // namespace folvanex
