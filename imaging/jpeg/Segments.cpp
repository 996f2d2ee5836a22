#include "imaging/jpeg/Segments.h"

namespace folvanex {
namespace {

constexpr uint8_t TEMMarker = 0x01;
constexpr uint8_t RST0Marker = 0xD0;
constexpr uint8_t EOIMarker = 0xD9;
constexpr uint8_t SOSMarker = 0xDA;
constexpr size_t SOISize = 2;
constexpr uint16_t LengthSize = 2;

/// The restart markers, SOI and EOI stand alone, and 0 makes no marker at all.
bool HasBody(uint8_t marker) {
    return marker > TEMMarker && (marker < RST0Marker || marker > EOIMarker);
}

/// Passes over stray bytes and fill bytes, as libjpeg does. The end of the data counts as a scan's start.
uint8_t ReadMarker(TByteReader& in) {
    for (bool followsFF = false; !in.AtEnd();) {
        const uint8_t byte = in.ReadByte();
        if (followsFF && byte != 0xFF)
            return byte;
        followsFF = byte == 0xFF;
    }
    return SOSMarker;
}

} // namespace

std::optional<TMarkerSegment> TSegmentReader::Next() {
    size_t start = 0;
    uint8_t marker = 0;
    while (!HasBody(marker)) {
        start = In.GetPosition();
        marker = ReadMarker(In);
    }
    if (marker == SOSMarker)
        return std::nullopt;
    const TByteSpan body = In.ReadBytes(std::max(In.ReadWord(), LengthSize) - LengthSize);
    return TMarkerSegment{marker, body, start, In.GetPosition()};
}

TBytes WithSegmentsReplaced(TByteSpan data, uint8_t marker, std::string_view identifier, TByteSpan segments) {
    TByteReader in(data);
    TByteWriter out;
    const auto copyUpTo = [&](size_t position) { out.WriteBytes(in.ReadBytes(position - in.GetPosition())); };

    TSegmentReader old(data);
    std::optional<TMarkerSegment> next = old.Next();
    copyUpTo(SOISize);
    for (; next && next->Marker == APP0Marker; next = old.Next())
        copyUpTo(next->End);
    out.WriteBytes(segments);
    for (; next; next = old.Next()) {
        if (next->Is(marker, identifier)) {
            copyUpTo(next->Start);
            in.Seek(next->End);
        }
    }
    copyUpTo(data.size());
    return out.TakeBytes();
}

} // namespace folvanex
