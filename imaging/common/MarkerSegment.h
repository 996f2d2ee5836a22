#pragma once

#include "platform/ByteWriter.h"

namespace folvanex {

// JPEG marker codes (ITU-T T.81, table B.1).
constexpr uint8_t DQTMarker = 0xDB;
constexpr uint8_t APP0Marker = 0xE0;
constexpr uint8_t APP1Marker = 0xE1;
constexpr uint8_t APP2Marker = 0xE2;
constexpr uint8_t APP13Marker = 0xED;

/// Returns `length`, or raises EInvalidGraphic if it is more than its field can say.
inline size_t CheckedMetadataLength(size_t length, size_t limit) {
    if (length > limit)
        throw EInvalidGraphic("Metadata is too long");
    return length;
}

/// A JPEG marker with its length and body (ITU-T T.81, B.1.1.4).
inline TBytes MakeMarkerSegment(uint8_t marker, TByteSpan body) {
    TByteWriter out(TByteOrder::BigEndian);
    out.WriteByte(0xFF);
    out.WriteByte(marker);
    out.WriteWord(CheckedMetadataLength(body.size() + 2, 0xFFFF));
    out.WriteBytes(body);
    return out.TakeBytes();
}

} // namespace folvanex
