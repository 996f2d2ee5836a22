/*
 * Answers time queries from the system's clocks until another clock is put in place. The current
 * one sits in an atomic pointer, so threads may ask for it during a swap.
 */
#include "platform/Clock.h"

#include <atomic>
#include <thread>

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

void TClock::Sleep(std::chrono::milliseconds duration) {
    if (duration.count() > 0)
        std::this_thread::sleep_for(duration);
    else
        std::this_thread::yield();
}

void TClock::Wait(TEvent& event, std::optional<std::chrono::milliseconds> timeout) {
    event.Wait(timeout);
}

TClock& Clock() {
    return *CurrentClock;
}

// The clock is not owned: it must outlive its time as the current one and every reference that
// Clock() gave out.
void OverrideClock(TClock* clock) {
    CurrentClock = clock ? clock : &SystemClock;
}

} // namespace folvanex
