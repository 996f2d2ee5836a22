/*
 * Replaces the global operator new and delete, so that Allocations can refuse and count what goes
 * through them.
 */
#include "tests/allocation/Allocations.h"

#include <cstdlib>
#include <new>

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return folvanex::Allocations.Grant() ? std::malloc(size) : nullptr;
}

void* operator new(std::size_t size) {
    // Grant is asked in the nothrow form only; asking here too would count twice.
    if (void* memory = operator new(size, std::nothrow))
        return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    folvanex::Allocations.Live -= memory != nullptr;
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    operator delete(memory);
}
