#pragma once

#include "imaging/TIFImage_7.h"

namespace folvanex {

/// Raises EInvalidGraphic, with the reason, unless we can decode a page of this kind and coding.
void CheckSupported(const TTIFFPage& page);

TBitmap DecodePage(const TTIFFPage& page);

/// One strip in the `wanted` coding if that suits the bitmap, and otherwise uncompressed.
TTIFFPage EncodePage(TBitmap bitmap, TTIFFCompression wanted);

} // namespace folvanex
