/*
 * Reads two-byte and four-byte integers by fetching their bytes and letting TByteReader join them
 * in the order that GetByteOrder reports.
 */
#include "imaging/BEMemoryStream.h"

#include <array>

namespace folvanex {

uint16_t TBEMemoryStream::ReadWord() {
    std::array<uint8_t, 2> bytes{};
    Read(bytes);
    return TByteReader(bytes, GetByteOrder()).ReadWord();
}

uint32_t TBEMemoryStream::ReadLongWord() {
    std::array<uint8_t, 4> bytes{};
    Read(bytes);
    return TByteReader(bytes, GetByteOrder()).ReadLongWord();
}

} // namespace folvanex
