/*
 * Implements the reading helpers shared by all streams and the streams that work in memory. A
 * position may lie beyond the end, so each calculation here first allows for that.
 */
#include "platform/Stream.h"

#include <algorithm>
#include <utility>

namespace folvanex {
namespace {

TByteSpan BytesFrom(TByteSpan data, uint64_t position) {
    return position < data.size() ? data.subspan(static_cast<size_t>(position)) : TByteSpan();
}

size_t ReadMemory(TByteSpan data, uint64_t& position, TWritableSpan buffer) {
    const TByteSpan rest = BytesFrom(data, position);
    const size_t count = std::min(rest.size(), buffer.size());
    std::copy_n(rest.begin(), count, buffer.begin());
    position += count;
    return count;
}

} // namespace

uint64_t TStream::Remaining() const {
    const uint64_t size = GetSize();
    // The smaller value is subtracted, so the result cannot wrap: size 10 at position 15 leaves 0.
    return size - std::min(size, GetPosition());
}

void TStream::ReadBuffer(TWritableSpan buffer) {
    if (Read(buffer) != buffer.size())
        throw EReadError();
}

TBytes TStream::ReadBytes(uint64_t count) {
    if (count > Remaining())
        throw EReadError();
    TBytes bytes(CheckedSize(count));
    ReadBuffer(bytes);
    return bytes;
}

size_t TSpanStream::Read(TWritableSpan buffer) {
    return ReadMemory(Data, Position, buffer);
}

void TSpanStream::Write(TByteSpan) {
    throw EWriteError();
}

size_t TMemoryStream::Read(TWritableSpan buffer) {
    return ReadMemory(Data, Position, buffer);
}

void TMemoryStream::Write(TByteSpan bytes) {
    // With 5 bytes and position 3, writing 4 gives end 7: two bytes are overwritten and two added.
    // A write that ends earlier leaves the rest of the content in place.
    const size_t end = CheckedSize(uint64_t{CheckedSize(Position)} + bytes.size());
    if (end > Data.size())
        Data.resize(end);
    std::copy(bytes.begin(), bytes.end(), Data.begin() + static_cast<ptrdiff_t>(Position));
    Position = end;
}

TBytes TMemoryStream::TakeBytes() {
    // Otherwise the next write would start at the old position and leave a gap before it.
    Position = 0;
    return std::exchange(Data, {});
}

TStreamContents::TStreamContents(TStream& stream) {
    if (const auto memory = stream.GetMemory()) {
        View = BytesFrom(*memory, stream.GetPosition());
        // Leaves the stream at its end, as ReadBytes does in the other branch.
        stream.SetPosition(memory->size());
    } else {
        Copy = stream.ReadBytes(stream.Remaining());
        View = Copy;
    }
}

} // namespace folvanex
