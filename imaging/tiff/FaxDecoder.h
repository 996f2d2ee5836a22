#pragma once

#include "platform/Bytes.h"

namespace folvanex {

// Each fills `rows` from a strip, with whole bytes for a row and a set bit for a pixel that is coded as black.

/// TIFF 6.0, section 10. Raises ECorruptStrip.
void DecodeModifiedHuffman(TWritableSpan rows, TByteSpan strip, uint32_t width);

/// One-dimensional ITU-T T.4, with or without end-of-line codes. A damaged strip is completed in white.
void DecodeGroup3(TWritableSpan rows, TByteSpan strip, uint32_t width);

/// ITU-T T.6. Raises ECorruptStrip.
void DecodeGroup4(TWritableSpan rows, TByteSpan strip, uint32_t width);

} // namespace folvanex
