#pragma once

#include "platform/Event.h"

#include <chrono>

namespace folvanex {

/// The source of all time. The base class is the system's clock; tests put their own in its place.
class TClock {
public:
    virtual ~TClock() = default;

    virtual std::chrono::sys_seconds UTCNow();
    /// Never runs backwards; only differences mean anything.
    virtual std::chrono::milliseconds Ticks();

    /// For no time at all, it gives other threads their turn.
    virtual void Sleep(std::chrono::milliseconds duration);
    /// Waits until the event is signalled or the timeout, if there is one, has passed.
    virtual void Wait(TEvent& event, std::optional<std::chrono::milliseconds> timeout);
};

TClock& Clock();

/// Makes Clock() answer `clock`, or the system's clock again for null.
void OverrideClock(TClock* clock);

} // namespace folvanex
