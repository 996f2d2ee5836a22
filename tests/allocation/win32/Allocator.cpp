#include "tests/allocation/Allocations.h"

#include <cstddef>

// The linker's --wrap option sends every call of malloc and free here, under these names.
// NOLINTBEGIN(bugprone-reserved-identifier)
extern "C" {

void* __real_malloc(std::size_t size);
void __real_free(void* memory);

void* __wrap_malloc(std::size_t size) {
    return folvanex::Allocations.Grant() ? __real_malloc(size) : nullptr;
}

void __wrap_free(void* memory) {
    folvanex::Allocations.Live -= memory != nullptr;
    __real_free(memory);
}
}
// NOLINTEND(bugprone-reserved-identifier)
