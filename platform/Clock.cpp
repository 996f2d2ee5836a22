#include "platform/Clock.h"

#include <atomic>

namespace folvanex {
namespace {

TClock SystemClock;
std::atomic<TClock*> CurrentClock = &SystemClock;

} // namespace

std::chrono::sys_seconds TClock::UTCNow() {
    return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
}

std::chrono::milliseconds TClock::Ticks() {
    return std::chrono::floor<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
}

TClock& Clock() {
    return *CurrentClock;
}

void OverrideClock(TClock* clock) {
    CurrentClock = clock ? clock : &SystemClock;
}

} // namespace folvanex
