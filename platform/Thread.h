#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace folvanex {

enum TThreadPriority : uint8_t { tpIdle, tpLowest, tpLower, tpNormal, tpHigher, tpHighest, tpTimeCritical };

/// Dispatches the messages that wait for the calling thread, among them the calls of Synchronize. False if it meets
/// the message to quit, which it posts again.
bool ProcessMessages();

class TThread;

/// Makes the message loop of the thread that creates it call a TThread's CheckSynchronize.
class TThreadWindow {
public:
    explicit TThreadWindow(TThread& thread);
    ~TThreadWindow();

    /// Any thread may call this.
    void Post();

private:
    struct THandle;
    std::unique_ptr<THandle> Handle;
};

/// A thread that can have work done by its main thread, the one that created it. Only the main thread calls the public
/// operations. The object must be held by a std::shared_ptr, and kept until the thread has been waited for.
class TThread : public std::enable_shared_from_this<TThread> {
public:
    /// The thread does not run before Resume.
    TThread() : Window(*this) {}
    virtual ~TThread() = default;

    void Resume();
    void SetPriority(TThreadPriority priority);

    /// Asks Execute to return. A thread that has not run yet never will.
    void Terminate();
    bool Terminated() const { return IsTerminated; }
    /// Waits for a terminated thread to end. Safe even inside a call that the thread has asked for.
    void WaitFor();

    /// Makes the call that the thread is waiting for, if there is one, and calls DoTerminate once it has ended.
    void CheckSynchronize();
    /// Serves the thread, without dispatching any message, until `isDone` holds or the thread has ended.
    void SynchronizeUntil(const std::function<bool()>& isDone);

protected:
    /// The thread's work. An exception ends the thread and nothing else.
    virtual void Execute() = 0;
    /// Runs in the main thread after the thread has ended, and must not raise.
    virtual void DoTerminate() {}

    /// Has the main thread call `method`, waits for it and raises what it raised. Terminate ends the wait even while
    /// the call is under way, so `method` must not refer to anything on this thread's stack.
    void Synchronize(std::function<void()> method);

private:
    void Run();
    void Finish();
    void MakeRequestedCall();
    /// Gives the running thread its priority, where the system has such a thing.
    void ApplyPriority();

    TThreadWindow Window;
    std::thread Thread;
    TThreadPriority Priority = tpNormal;
    bool IsSuspended = true;
    std::atomic<bool> IsTerminated = false;

    /// Guards the fields below.
    std::mutex Mutex;
    std::condition_variable StateChanged;
    std::function<void()> Request;
    bool IsAnswered = false;
    std::exception_ptr Failure;
    bool IsFinished = false;
};

} // namespace folvanex
