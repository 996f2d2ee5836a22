#include "platform/Zlib.h"

#define ZLIB_CONST
#include <zlib.h>

#include <algorithm>
#include <new>

namespace folvanex {
namespace {

constexpr size_t BlockSize = 64 * 1024;

std::unique_ptr<z_stream> NewState() {
    auto state = std::make_unique<z_stream>();
    // zlib draws on the same allocator as the rest of the program, so that running out of memory has one form.
    state->zalloc = [](void*, uInt count, uInt size) { return operator new (size_t{count} * size, std::nothrow); };
    state->zfree = [](void*, void* memory) { operator delete(memory); };
    return state;
}

/// Z_BUF_ERROR only says that there was nothing to do.
int Check(int status, const z_stream& state) {
    if (status == Z_MEM_ERROR)
        throw std::bad_alloc();
    if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR)
        throw EZlibError(state.msg ? state.msg : zError(status));
    return status;
}

void SetInput(z_stream& state, TByteSpan bytes) {
    state.next_in = bytes.data();
    state.avail_in = static_cast<uInt>(CheckedSize(bytes.size()));
}

void SetOutput(z_stream& state, TWritableSpan buffer) {
    state.next_out = buffer.data();
    state.avail_out = static_cast<uInt>(CheckedSize(buffer.size()));
}

} // namespace

TDeflater::TDeflater() : State(NewState()) {
    Check(deflateInit(State.get(), Z_DEFAULT_COMPRESSION), *State);
}

TDeflater::~TDeflater() {
    deflateEnd(State.get());
}

void TDeflater::Write(TByteSpan bytes) {
    SetInput(*State, bytes);
    Pump(Z_NO_FLUSH);
}

TBytes TDeflater::Finish() {
    Pump(Z_FINISH);
    const size_t size = CheckedSize(uint64_t{Output.size()} * BlockSize - State->avail_out);
    TBytes result;
    result.reserve(size);
    for (const TBytes& block : Output)
        result.insert(result.end(), block.data(), block.data() + std::min(BlockSize, size - result.size()));

    Output.resize(1);
    Check(deflateReset(State.get()), *State);
    SetOutput(*State, Output.front());
    return result;
}

void TDeflater::Pump(int flush) {
    int status = Z_OK;
    while (flush == Z_FINISH ? status != Z_STREAM_END : State->avail_in > 0) {
        if (State->avail_out == 0)
            SetOutput(*State, Output.emplace_back(BlockSize));
        status = Check(deflate(State.get(), flush), *State);
    }
}

TBytes Deflate(TByteSpan bytes) {
    TDeflater deflater;
    deflater.Write(bytes);
    return deflater.Finish();
}

TInflater::TInflater(TByteSpan compressed) : State(NewState()) {
    SetInput(*State, compressed);
    Check(inflateInit(State.get()), *State);
}

TInflater::~TInflater() {
    inflateEnd(State.get());
}

void TInflater::Feed(TByteSpan compressed) {
    SetInput(*State, compressed);
}

size_t TInflater::Read(TWritableSpan buffer) {
    if (buffer.empty())
        return 0;
    SetOutput(*State, buffer);
    Check(inflate(State.get(), Z_NO_FLUSH), *State);
    return buffer.size() - State->avail_out;
}

uint32_t UpdateCRC(uint32_t crc, TByteSpan bytes) {
    // zlib takes a null pointer as a request to start again.
    return bytes.empty() ? crc : static_cast<uint32_t>(crc32_z(crc, bytes.data(), bytes.size()));
}

} // namespace folvanex
