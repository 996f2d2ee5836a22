#pragma once

#include <chrono>

namespace folvanex {

/// The source of all time. The base class is the system's clock; tests put their own in its place.
class TClock {
public:
    virtual ~TClock() = default;

    virtual std::chrono::sys_seconds UTCNow();
    /// Never runs backwards; only differences mean anything.
    virtual std::chrono::milliseconds Ticks();
};

TClock& Clock();

/// Makes Clock() answer `clock`, or the system's clock again for null.
void OverrideClock(TClock* clock);

} // namespace folvanex
