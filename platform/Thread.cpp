#include "platform/Thread.h"

#include <utility>

namespace folvanex {

void TThread::Resume() {
    if (!IsSuspended)
        return;
    Thread = std::thread([this] { Run(); });
    IsSuspended = false;
    ApplyPriority();
}

void TThread::SetPriority(TThreadPriority priority) {
    Priority = priority;
    if (Thread.joinable())
        ApplyPriority();
}

void TThread::Terminate() {
    if (std::exchange(IsSuspended, false))
        Finish();
    const std::lock_guard lock(Mutex);
    IsTerminated = true;
    Request = nullptr;
    StateChanged.notify_all();
}

void TThread::WaitFor() {
    if (Thread.joinable())
        Thread.join();
}

void TThread::CheckSynchronize() {
    // Either of the two calls may make the owner let go of this object.
    const std::shared_ptr<TThread> self = shared_from_this();
    MakeRequestedCall();
    std::unique_lock lock(Mutex);
    if (!std::exchange(IsFinished, false))
        return;
    lock.unlock();
    WaitFor();
    DoTerminate();
}

void TThread::SynchronizeUntil(const std::function<bool()>& isDone) {
    const std::shared_ptr<TThread> self = shared_from_this();
    while (Thread.joinable() && !isDone()) {
        std::unique_lock lock(Mutex);
        StateChanged.wait(lock, [this] { return Request || IsFinished; });
        lock.unlock();
        CheckSynchronize();
    }
}

void TThread::Synchronize(std::function<void()> method) {
    std::unique_lock lock(Mutex);
    if (IsTerminated)
        return;
    Request = std::move(method);
    IsAnswered = false;
    Window.Post();
    StateChanged.notify_all();
    StateChanged.wait(lock, [this] { return IsAnswered || IsTerminated; });
    if (Failure)
        std::rethrow_exception(std::exchange(Failure, nullptr));
}

void TThread::Run() {
    try {
        Execute();
    } catch (...) {
        IsTerminated = true;
    }
    Finish();
}

void TThread::Finish() {
    const std::lock_guard lock(Mutex);
    IsFinished = true;
    Window.Post();
    StateChanged.notify_all();
}

void TThread::MakeRequestedCall() {
    std::unique_lock lock(Mutex);
    const std::function<void()> method = std::exchange(Request, nullptr);
    if (!method)
        return;
    lock.unlock();
    std::exception_ptr failure;
    try {
        method();
    } catch (...) {
        failure = std::current_exception();
    }
    lock.lock();
    Failure = std::move(failure);
    IsAnswered = true;
    StateChanged.notify_all();
}

} // namespace folvanex
