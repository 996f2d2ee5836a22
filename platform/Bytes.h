#pragma once

#include "platform/Exception.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string_view>
#include <vector>

namespace folvanex {

using TBytes = std::vector<uint8_t>;
using TByteSpan = std::span<const uint8_t>;
using TWritableSpan = std::span<uint8_t>;

enum class TByteOrder : uint8_t { LittleEndian, BigEndian };

inline TByteSpan AsBytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

inline std::string_view AsText(TByteSpan bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

inline TBytes ToBytes(TByteSpan bytes) {
    return {bytes.begin(), bytes.end()};
}

/// Narrows a size computed in 64 bits. Raises EOutOfMemory for one that no 32-bit process could hold, in every build.
inline size_t CheckedSize(uint64_t size) {
    if (size > std::numeric_limits<int32_t>::max())
        throw EOutOfMemory();
    return static_cast<size_t>(size);
}

} // namespace folvanex
