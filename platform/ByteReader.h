#pragma once

#include "platform/Bytes.h"

#include <algorithm>

namespace folvanex {

/// A cursor over untrusted bytes, which it does not own. Every read or move past the end raises EReadError and leaves
/// the cursor where it was. Counts and positions are 64 bits wide, so that sums of a file's fields cannot wrap.
class TByteReader {
public:
    explicit TByteReader(TByteSpan data, TByteOrder order = TByteOrder::LittleEndian) : Data(data), Order(order) {}

    TByteOrder GetByteOrder() const { return Order; }
    void SetByteOrder(TByteOrder order) { Order = order; }

    size_t GetSize() const { return Data.size(); }
    size_t GetPosition() const { return Position; }
    size_t Remaining() const { return Data.size() - Position; }
    bool AtEnd() const { return Position == Data.size(); }
    /// The bytes not read yet, without moving.
    TByteSpan Rest() const { return Data.subspan(Position); }

    void Seek(uint64_t position) {
        if (position > Data.size())
            throw EReadError();
        Position = static_cast<size_t>(position);
    }

    void Skip(uint64_t count) { ReadBytes(count); }

    /// A second cursor over the same bytes, for following an offset.
    TByteReader At(uint64_t position) const {
        TByteReader other = *this;
        other.Seek(position);
        return other;
    }

    TByteSpan ReadBytes(uint64_t count) {
        if (count > Remaining())
            throw EReadError();
        const TByteSpan bytes = Data.subspan(Position, static_cast<size_t>(count));
        Position += bytes.size();
        return bytes;
    }

    /// As many of `count` bytes as there are. Never raises.
    TByteSpan ReadUpTo(uint64_t count) { return ReadBytes(std::min<uint64_t>(count, Remaining())); }

    uint8_t ReadByte() { return ReadBytes(1)[0]; }

    uint16_t ReadWord() {
        const TByteSpan bytes = ReadBytes(2);
        return static_cast<uint16_t>(IsBigEndian() ? bytes[0] << 8 | bytes[1] : bytes[1] << 8 | bytes[0]);
    }

    uint32_t ReadLongWord() {
        TByteReader words(ReadBytes(4), Order);
        const uint32_t first = words.ReadWord();
        const uint32_t second = words.ReadWord();
        return IsBigEndian() ? first << 16 | second : second << 16 | first;
    }

    /// Moves past `text` if it comes next, and tells whether it did. Never raises.
    bool Accept(std::string_view text) {
        if (!AsText(Rest()).starts_with(text))
            return false;
        Position += text.size();
        return true;
    }

private:
    bool IsBigEndian() const { return Order == TByteOrder::BigEndian; }

    TByteSpan Data;
    size_t Position = 0;
    TByteOrder Order;
};

} // namespace folvanex
