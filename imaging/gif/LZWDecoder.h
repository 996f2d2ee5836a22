#pragma once

#include "imaging/gif/Frame.h"

namespace folvanex {

/// Gives a frame the pixels of the image data at which `in` stands, and moves past those data. If they end early, the
/// remaining pixels are transparent, or 0 in an opaque frame.
void DecodeGIFLZW(TGIFSubImage& frame, TByteReader& in);

} // namespace folvanex
