#pragma once

#include "platform/Bitmap.h"

namespace folvanex {

/// The ITU-T T.6 coding of a pf1bit bitmap, in which a set bit counts as white whatever the palette says.
TBytes EncodeGroup4(const TBitmap& bitmap);

} // namespace folvanex
