#pragma once

#include "imaging/common/MarkerSegment.h"
#include "platform/ByteReader.h"

#include <optional>

namespace folvanex {

/// A marker segment within JPEG data.
struct TMarkerSegment {
    uint8_t Marker = 0;
    /// What follows the marker and the length.
    TByteSpan Body;
    // Its extent, which includes any fill bytes in front of the marker.
    size_t Start = 0;
    size_t End = 0;

    /// An application segment tells its kind by the first bytes of its body.
    bool Is(uint8_t marker, std::string_view identifier) const {
        return Marker == marker && AsText(Body).starts_with(identifier);
    }
};

/// Walks the segments in front of the first scan.
class TSegmentReader {
public:
    explicit TSegmentReader(TByteSpan data) : In(data, TByteOrder::BigEndian) {}

    /// Nothing behind the last. Raises EReadError for one that runs past the end, which cannot happen in data whose
    /// header libjpeg has accepted.
    std::optional<TMarkerSegment> Next();

private:
    TByteReader In;
};

/// A copy of `data` without its segments of one kind, and with `segments` behind the APP0 segments at its start.
TBytes WithSegmentsReplaced(TByteSpan data, uint8_t marker, std::string_view identifier, TByteSpan segments);

} // namespace folvanex
