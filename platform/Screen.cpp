/*
 * Judges whether the screen has a palette by its real depth, or by a nonzero override.
 */
#include "platform/Screen.h"

#include <atomic>

namespace folvanex {
namespace {

std::atomic<int> DepthOverride = 0;

} // namespace

bool ScreenHasPalette() {
    // Read once, so the test and the value agree across threads.
    const int depth = DepthOverride;
    return (depth != 0 ? depth : ScreenDepth()) <= 8;
}

void OverrideScreenDepth(std::optional<int> depth) {
    DepthOverride = depth.value_or(0);
}

} // namespace folvanex
