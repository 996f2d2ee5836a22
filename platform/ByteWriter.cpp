/*
 * Appends bytes and numbers to a growing vector; a number is first reserved as zeros and then
 * stored over them by the routine that also patches earlier numbers.
 */
#include "platform/ByteWriter.h"

namespace folvanex {

void TByteWriter::WriteBytes(TByteSpan bytes) {
    Data.insert(Data.end(), bytes.begin(), bytes.end());
}

void TByteWriter::WriteZeros(size_t count) {
    Data.resize(Data.size() + count);
}

void TByteWriter::WriteNumber(uint64_t value, size_t size) {
    WriteZeros(size);
    Store(Data.size() - size, value, size);
}

void TByteWriter::Store(size_t position, uint64_t value, size_t size) {
    // The lowest byte goes first, so 0x1234 in big-endian order puts 0x34 at position + 1, then
    // 0x12 at position.
    for (size_t i = 0; i < size; ++i, value >>= 8)
        Data.at(position + (Order == TByteOrder::BigEndian ? size - 1 - i : i)) = static_cast<uint8_t>(value);
}

} // namespace folvanex
