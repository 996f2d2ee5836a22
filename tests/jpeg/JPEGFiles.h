#pragma once

#include "imaging/jpegextra_7.h"
#include "tests/support/Support.h"

namespace folvanex {

/// A picture without edges, which JPEG coding changes little.
TBitmap SmoothPicture(int width = 48, int height = 32);

/// Our own encoder's data, which begin with 20 bytes of SOI and JFIF segment.
TBytes Encode(TBitmap picture = SmoothPicture(), const TJPEGOptions& options = {});

/// The position of the first marker with that code, from `from` on.
size_t FindMarker(TByteSpan file, uint8_t marker, size_t from = 0);

/// A copy with `bytes` in place of the `count` bytes at `position`.
TBytes Spliced(TByteSpan file, size_t position, size_t count, TByteSpan bytes);

/// A copy whose frame, that of the first marker `frame`, claims a square of `side` pixels.
TBytes Squared(TByteSpan file, uint8_t frame, uint16_t side);

} // namespace folvanex
