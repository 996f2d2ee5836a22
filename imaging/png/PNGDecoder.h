#pragma once

#include "imaging/png/PNGChunks.h"

namespace folvanex {

/// Inflates the pixels row by row. Also fills the file's alpha mask, and makes its PixelKind describe the result.
TBitmap DecodePNGPixels(TPNGFile& file);

} // namespace folvanex
