#pragma once

#include "platform/Bytes.h"

namespace folvanex {

/// Fills `dest` from a strip (TIFF 6.0, section 13) and ignores what follows. Raises ECorruptStrip for a code that is
/// not defined, or if the strip ends too soon.
void DecodeLZW(TWritableSpan dest, TByteSpan strip);

} // namespace folvanex
