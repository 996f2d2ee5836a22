#pragma once

namespace folvanex {

/// What this program's allocator reports to and asks. Natively that is operator new; on Windows it is malloc, which
/// also serves libjpeg.
struct TAllocations {
    /// Tells whether the next allocation succeeds, and counts it.
    bool Grant() {
        const bool granted = Countdown-- != 0;
        Live += granted;
        return granted;
    }

    /// The allocations that succeed before one fails; negative if none is to fail, or once it has.
    long Countdown = -1;
    long Live = 0;
};

inline constinit TAllocations Allocations;

} // namespace folvanex
