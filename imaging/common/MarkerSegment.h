#pragma once

#include "platform/ByteWriter.h"

namespace folvanex {

/// Returns `length`, or raises EInvalidGraphic if it is more than its field can say.
inline size_t CheckedMetadataLength(size_t length, size_t limit) {
    if (length > limit)
        throw EInvalidGraphic("Metadata is too long");
    return length;
}

/// A JPEG marker with its length and body (ITU-T T.81, B.1.1.4).
inline TBytes MakeMarkerSegment(uint8_t code, TByteSpan body) {
    TByteWriter out(TByteOrder::BigEndian);
    out.WriteByte(0xFF);
    out.WriteByte(code);
    out.WriteWord(CheckedMetadataLength(body.size() + 2, 0xFFFF));
    out.WriteBytes(body);
    return out.TakeBytes();
}

} // namespace folvanex
