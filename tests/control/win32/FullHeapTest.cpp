/*
 * Uses up the address space of the process, then checks that creating a graphic reports an error
 * each time and works again afterwards.
 */
#include "tests/control/win32/Module.h"

#include <array>

namespace folvanex {
namespace {

/// Takes all the free address space of the process while it lives.
class TAddressSpaceHog {
public:
    TAddressSpaceHog() {
        // Taken ahead, since the vector could hardly grow once the space is gone.
        Blocks.reserve(4096);
        for (SIZE_T size = 1 << 30; size >= 1 << 12; size /= 2) {
            while (void* block = VirtualAlloc(nullptr, size, MEM_RESERVE, PAGE_NOACCESS))
                Blocks.push_back(block);
        }
    }

    ~TAddressSpaceHog() {
        for (void* block : Blocks)
            VirtualFree(block, 0, MEM_RELEASE);
    }

private:
    std::vector<void*> Blocks;
};

using FullHeap = TControlTest;

TEST_F(FullHeap, GivesAnErrorEveryTime) {
    std::array<HRESULT, 50> results{};
    long resource = 0;
    {
        const TAddressSpaceHog hog;
        for (HRESULT& result : results) {
            // The heap may still have room in memory it already holds, so calls can succeed at
            // first; the loop goes on until one fails.
            while (result == S_OK)
                result = Doc->CreateGraphic(&resource);
        }
    }
    for (const HRESULT result : results)
        EXPECT_EQ(result, E_UNEXPECTED);
    EXPECT_OK(Doc->CreateGraphic(&resource));
}

} // namespace
} // namespace folvanex
