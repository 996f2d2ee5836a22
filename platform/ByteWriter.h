#pragma once

#include "platform/Bytes.h"

#include <utility>

namespace folvanex {

/// Builds a binary structure in memory: the counterpart of TByteReader. The number writers keep a value's low bits.
class TByteWriter {
public:
    explicit TByteWriter(TByteOrder order = TByteOrder::LittleEndian) : Order(order) {}

    size_t GetSize() const { return Data.size(); }
    TByteSpan Bytes() const { return Data; }
    TBytes TakeBytes() { return std::exchange(Data, {}); }

    void WriteBytes(TByteSpan bytes);
    void WriteText(std::string_view text) { WriteBytes(AsBytes(text)); }
    void WriteZeros(size_t count);
    void WriteByte(uint64_t value) { Data.push_back(static_cast<uint8_t>(value)); }
    void WriteWord(uint64_t value) { WriteNumber(value, 2); }
    void WriteLongWord(uint64_t value) { WriteNumber(value, 4); }

    // These overwrite a number written earlier, such as an offset that was not known then.
    void PatchWord(size_t position, uint64_t value) { Store(position, value, 2); }
    void PatchLongWord(size_t position, uint64_t value) { Store(position, value, 4); }

private:
    void WriteNumber(uint64_t value, size_t size);
    void Store(size_t position, uint64_t value, size_t size);

    TBytes Data;
    TByteOrder Order;
};

} // namespace folvanex
