#include "platform/MemoryReserve.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace folvanex {
namespace {

constexpr size_t ReserveSize = size_t{64} * 1024;

struct TReserve {
    ~TReserve() { Replace(nullptr); }

    void Replace(void* memory) { std::free(Memory.exchange(memory)); }

    std::atomic<void*> Memory;
};

constinit TReserve Reserve{};

} // namespace

void KeepMemoryReserve() noexcept {
    if (Reserve.Memory)
        return;
    // After a failure, something may have been carved out of the block that was released.
    for (size_t size = ReserveSize; size > 0 && !Reserve.Memory; size /= 2)
        Reserve.Replace(std::malloc(size));
    // The module has its own copy of the C++ runtime, so the host's handler is not affected.
    std::set_new_handler([] {
        ReleaseMemoryReserve();
        throw std::bad_alloc();
    });
}

void ReleaseMemoryReserve() noexcept {
    Reserve.Replace(nullptr);
}

} // namespace folvanex
