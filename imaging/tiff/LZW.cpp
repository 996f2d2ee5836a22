#include "imaging/tiff/LZW.h"

#include "imaging/tiff/Corruption.h"
#include "platform/BitReader.h"

#include <algorithm>
#include <array>

namespace folvanex {
namespace {

constexpr uint32_t ClearCode = 256;
constexpr uint32_t EndCode = 257;
constexpr uint32_t FirstFreeCode = 258;
constexpr uint32_t TableSize = 4096;
constexpr int MinWidth = 9;
constexpr int MaxWidth = 12;

/// Copies a string that lies earlier in `dest` to `to`, and returns its end. The string's last byte may be the first
/// one written.
size_t CopyString(TWritableSpan dest, size_t from, size_t length, size_t to) {
    // Most strings are short, and copying a fixed size is quicker than an exact one.
    constexpr size_t chunk = 16;
    if (length <= chunk && from + length <= to && dest.size() - to >= chunk) {
        std::memmove(&dest[to], &dest[from], chunk);
        return to + length;
    }
    length = std::min(length, dest.size() - to);
    std::memcpy(&dest[to], &dest[from], length - 1);
    dest[to + length - 1] = dest[from + length - 1];
    return to + length;
}

} // namespace

// Each new string is the previous one and the byte behind it, so it already stands in the output. The table only notes
// where each code's output began: string n runs from Starts[n] to Starts[n + 1], both included.
void DecodeLZW(TWritableSpan dest, TByteSpan strip) {
    TBitReader<TBitOrder::MostSignificantFirst> bits(strip);
    std::array<uint32_t, TableSize + 1> starts{};
    uint32_t nextStart = FirstFreeCode;
    int width = MinWidth;
    for (size_t position = 0; position < dest.size();) {
        const uint32_t code = bits.Read(width);
        if (bits.BitsLeft() < 0 || code >= nextStart)
            throw ECorruptStrip();
        if (code == ClearCode) {
            nextStart = FirstFreeCode;
            width = MinWidth;
        }
        if (code == ClearCode || code == EndCode)
            continue;

        if (nextStart <= TableSize)
            starts[nextStart++] = static_cast<uint32_t>(position);
        // The codes widen one string before the table needs it.
        if (nextStart == 1U << width && width < MaxWidth)
            ++width;
        if (code < ClearCode)
            dest[position++] = static_cast<uint8_t>(code);
        else
            position = CopyString(dest, starts[code], starts[code + 1] - starts[code] + 1, position);
    }
}

} // namespace folvanex
