#pragma once

#include "platform/Bytes.h"

#include <bit>
#include <cstring>

namespace folvanex {

/// Which end of each byte a code stream fills first.
enum class TBitOrder : uint8_t { MostSignificantFirst, LeastSignificantFirst };

/// Reads codes of 1 to 25 bits from untrusted bytes, which it does not own. Bits past the end read as 0, so that a
/// table-driven decoder can always look ahead; BitsLeft tells whether they were real.
template <TBitOrder Order>
class TBitReader {
public:
    explicit TBitReader(TByteSpan data) : Data(data) {}

    /// Negative once more bits have been taken than there are.
    int64_t BitsLeft() const { return static_cast<int64_t>(Data.size()) * 8 - static_cast<int64_t>(Position); }

    uint32_t Peek(int count) const {
        const uint32_t window = Window();
        const auto used = static_cast<int>(Position & 7);
        if constexpr (Order == TBitOrder::MostSignificantFirst)
            return __builtin_bswap32(window) << used >> (32 - count);
        else
            return window >> used & ((1U << count) - 1);
    }

    void Skip(int count) { Position += count; }

    uint32_t Read(int count) {
        const uint32_t code = Peek(count);
        Skip(count);
        return code;
    }

    void AlignToByte() { Position = (Position + 7) / 8 * 8; }

private:
    /// The four bytes from the current one on, the first in the low bits.
    uint32_t Window() const {
        static_assert(std::endian::native == std::endian::little);
        const uint64_t index = Position / 8;
        uint32_t window = 0;
        if (index + 4 <= Data.size()) [[likely]] {
            std::memcpy(&window, Data.data() + index, 4);
            return window;
        }
        for (uint64_t i = Data.size(); i > index; --i)
            window = window << 8 | Data[static_cast<size_t>(i - 1)];
        return window;
    }

    TByteSpan Data;
    uint64_t Position = 0;
};

} // namespace folvanex
