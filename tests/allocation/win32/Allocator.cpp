#include "tests/allocation/Allocations.h"

#include <cstddef>

namespace {

/// As with a real heap, one failure lasts until something is freed.
bool IsExhausted = false;

} // namespace

// The linker's --wrap option sends every call of malloc and free here, under these names.
// NOLINTBEGIN(bugprone-reserved-identifier)
extern "C" {

void* __real_malloc(std::size_t size);
void __real_free(void* memory);

void* __wrap_malloc(std::size_t size) {
    IsExhausted = IsExhausted || !folvanex::Allocations.Grant();
    return IsExhausted ? nullptr : __real_malloc(size);
}

void __wrap_free(void* memory) {
    folvanex::Allocations.Live -= memory != nullptr;
    IsExhausted = IsExhausted && !memory;
    __real_free(memory);
}
}
// NOLINTEND(bugprone-reserved-identifier)
