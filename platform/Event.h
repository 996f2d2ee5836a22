#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>

namespace folvanex {

/// Lets one thread wake another. The wait that a signal ends also uses it up.
class TEvent {
public:
    void Signal() {
        const std::lock_guard lock(Mutex);
        IsSignalled = true;
        Condition.notify_one();
    }

    /// Without a timeout, only a signal ends the wait.
    void Wait(std::optional<std::chrono::milliseconds> timeout) {
        std::unique_lock lock(Mutex);
        const auto isSignalled = [this] { return IsSignalled; };
        if (timeout)
            Condition.wait_for(lock, *timeout, isSignalled);
        else
            Condition.wait(lock, isSignalled);
        IsSignalled = false;
    }

private:
    std::mutex Mutex;
    std::condition_variable Condition;
    bool IsSignalled = false;
};

} // namespace folvanex
