#pragma once

#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"

namespace folvanex {

// Bits are numbered from 1, the most significant, to 8. Any other number names no bit: it reads as 0.

constexpr uint8_t BitMask(int n) {
    return static_cast<uint8_t>(n >= 1 && n <= 8 ? 0x100 >> n : 0);
}

constexpr uint8_t GetBit(uint8_t byte, int n) {
    return (byte & BitMask(n)) != 0 ? 1 : 0;
}

/// With `reversed`, bit 1 is the least significant.
constexpr uint8_t GetBitOrdered(uint8_t byte, int n, bool reversed) {
    return GetBit(byte, reversed ? 9 - n : n);
}

/// Any value but 1 clears the bit.
constexpr void SetBit(uint8_t& byte, int n, uint8_t value) {
    byte = static_cast<uint8_t>(value == 1 ? byte | BitMask(n) : byte & ~BitMask(n));
}

// The PackBits run-length code (TIFF 6.0, section 9).

/// Appends packets from `source` to `dest` until `sourceCount` bytes are used or `destCount` bytes made. It decodes at
/// least one packet and always finishes one, so either count may be passed. Raises Exception if `source` ends in one.
void UnPackBits(TBytes& dest, TByteReader& source, uint64_t sourceCount, uint64_t destCount);

void PackBits(TByteWriter& dest, TByteSpan data);

} // namespace folvanex
