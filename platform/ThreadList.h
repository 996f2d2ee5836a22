#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace folvanex {

/// A list that several threads may use at once. It has a share in each of its items.
template <class T>
class TThreadList {
public:
    /// Keeps other threads out of the list. The thread that holds the lock may go on using it.
    [[nodiscard]] std::unique_lock<std::recursive_mutex> Lock() const { return std::unique_lock(Mutex); }

    void Add(std::shared_ptr<T> item) {
        const auto lock = Lock();
        Items.push_back(std::move(item));
        WasUsed = true;
    }

    void Remove(const T& item) {
        const auto lock = Lock();
        std::erase_if(Items, [&item](const std::shared_ptr<T>& held) { return held.get() == &item; });
    }

    /// Null for an empty list. Never raises, so destructors may call it.
    std::shared_ptr<T> Last() const {
        // On Windows a mutex allocates when it is first locked, and that can fail.
        if (!WasUsed)
            return nullptr;
        const auto lock = Lock();
        return Items.empty() ? nullptr : Items.back();
    }

private:
    mutable std::recursive_mutex Mutex;
    std::vector<std::shared_ptr<T>> Items;
    std::atomic<bool> WasUsed = false;
};

} // namespace folvanex
