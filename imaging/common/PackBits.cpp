/*
 * Packs and unpacks PackBits data, in which a header byte announces either a repeated byte or a
 * stretch of literal bytes. PackBits asks RunLength first and falls back on LiteralLength, so A A
 * A B C C becomes 254 A, 0 B, 255 C.
 */
#include "imaging/qlUtils_7.h"

namespace folvanex {
namespace {

constexpr size_t MaxPacket = 128;
constexpr uint8_t NoOperation = 128;

size_t RunLength(TByteSpan data) {
    size_t length = 1;
    while (length < std::min(data.size(), MaxPacket) && data[length] == data[0])
        ++length;
    return length;
}

/// A literal stops in front of two equal bytes, which open the next run.
size_t LiteralLength(TByteSpan data) {
    // Looks one byte beyond the longest packet, so that a pair made of the 128th and 129th bytes
    // is noticed. The literal then ends after 127 bytes and the pair stays together.
    const TByteSpan reach = data.first(std::min(data.size(), MaxPacket + 1));
    // Without a pair the search ends behind the last byte, which can be 129 bytes on; the limit
    // brings that back to 128.
    return std::min<size_t>(std::ranges::adjacent_find(reach) - reach.begin(), MaxPacket);
}

} // namespace

void UnPackBits(TBytes& dest, TByteReader& source, uint64_t sourceCount, uint64_t destCount) try {
    // Both counts are measured from here, because reader and destination may already hold earlier
    // data.
    const size_t sourceStart = source.GetPosition();
    const size_t destStart = dest.size();
    do {
        const uint8_t header = source.ReadByte();
        if (header > NoOperation) {
            // A header of 254 repeats the next byte 257 - 254 = 3 times.
            dest.insert(dest.end(), 257 - header, source.ReadByte());
        } else if (header < NoOperation) {
            const TByteSpan literal = source.ReadBytes(header + 1);
            dest.insert(dest.end(), literal.begin(), literal.end());
        }
    } while (source.GetPosition() - sourceStart < sourceCount && dest.size() - destStart < destCount);
} catch (const EReadError&) {
    throw Exception("Error in UnPackBits procedure");
}

void PackBits(TByteWriter& dest, TByteSpan data) {
    for (size_t length = 0; !data.empty(); data = data.subspan(length)) {
        length = RunLength(data);
        if (length > 1) {
            dest.WriteByte(257 - length);
            dest.WriteByte(data[0]);
        } else {
            length = LiteralLength(data);
            dest.WriteByte(length - 1);
            dest.WriteBytes(data.first(length));
        }
    }
}

} // namespace folvanex
