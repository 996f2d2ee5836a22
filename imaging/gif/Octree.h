#pragma once

#include "platform/Bitmap.h"

namespace folvanex {

/// A palette of `colors` entries that suits a picture; those that it does not need are black. Only the top `colorBits`
/// of each component tell colours apart. With `stock` there are 256, the first and last ten being the system's own.
TPalette BuildOctreePalette(const TBitmap& bitmap, int colors, int colorBits, bool stock);

} // namespace folvanex
