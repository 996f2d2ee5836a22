#include "platform/Thread.h"

#include <utility>
#include <vector>

namespace folvanex {
namespace {

struct TMailbox {
    TThread& Thread;
    std::thread::id Owner = std::this_thread::get_id();
    bool HasMessage = false;
};

std::mutex Lock;
std::vector<TMailbox*> Mailboxes;

} // namespace

struct TThreadWindow::THandle : TMailbox {};

TThreadWindow::TThreadWindow(TThread& thread) : Handle(std::make_unique<THandle>(THandle{{thread}})) {
    const std::lock_guard lock(Lock);
    Mailboxes.push_back(Handle.get());
}

TThreadWindow::~TThreadWindow() {
    const std::lock_guard lock(Lock);
    std::erase(Mailboxes, Handle.get());
}

void TThreadWindow::Post() {
    const std::lock_guard lock(Lock);
    Handle->HasMessage = true;
}

bool ProcessMessages() {
    std::unique_lock lock(Lock);
    // NOLINTNEXTLINE(modernize-loop-convert): a call may add and remove mailboxes.
    for (size_t i = 0; i < Mailboxes.size(); ++i) {
        TMailbox& mailbox = *Mailboxes[i];
        if (mailbox.Owner != std::this_thread::get_id() || !std::exchange(mailbox.HasMessage, false))
            continue;
        lock.unlock();
        mailbox.Thread.CheckSynchronize();
        lock.lock();
    }
    return true;
}

// Ordinary threads have no priorities here.
void TThread::ApplyPriority() {}

} // namespace folvanex
