/*
 * Wakes a thread through its message queue and sets its priority. A TThreadWindow owns a hidden
 * message-only window; Post queues a message to it, and when the thread that created the window
 * dispatches messages, the window procedure calls CheckSynchronize. The window must also be
 * destroyed on the thread that created it, as DestroyWindow demands.
 */
#include "platform/Thread.h"

#include "platform/win32/GDI.h"

#include <pthread.h>

namespace folvanex {
namespace {

constexpr const wchar_t* WindowClassName = L"TThreadWindow";
constexpr UINT SynchronizeMessage = 0x8FFF;

/// The class is registered only while it has windows, so that it cannot outlive the module's code.
std::mutex WindowClassLock;

LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* thread = reinterpret_cast<TThread*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // The pointer is still null while the window is being created, and null again once closing has
    // begun.
    if (message != SynchronizeMessage || !thread)
        return DefWindowProcW(window, message, wParam, lParam);
    thread->CheckSynchronize();
    return 0;
}

HMODULE ThisModule() {
    HMODULE module = nullptr;
    // Finds the module from an address inside it, which also works in a DLL, and adds no reference
    // that would keep it loaded.
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       WindowClassName, &module);
    return module;
}

HWND OpenThreadWindow() {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = WindowProcedure;
    windowClass.hInstance = ThisModule();
    windowClass.lpszClassName = WindowClassName;
    const std::lock_guard lock(WindowClassLock);
    // Fails harmlessly if another window has already registered the class. The lock spans both
    // calls, so that no closing window can remove the class between them.
    RegisterClassW(&windowClass);
    return CheckGDIHandle(
        CreateWindowExW(0, WindowClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, ThisModule(), nullptr));
}

void CloseThreadWindow(HWND window) {
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    const std::lock_guard lock(WindowClassLock);
    DestroyWindow(window);
    // Fails while other windows of the class exist, so only the last one to close removes it.
    UnregisterClassW(WindowClassName, ThisModule());
}

} // namespace

struct TThreadWindow::THandle {
    TOwnedHandle<HWND, CloseThreadWindow> Window{OpenThreadWindow()};
};

TThreadWindow::TThreadWindow(TThread& thread) : Handle(std::make_unique<THandle>()) {
    SetWindowLongPtrW(Handle->Window.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&thread));
}

TThreadWindow::~TThreadWindow() = default;

void TThreadWindow::Post() {
    PostMessageW(Handle->Window.get(), SynchronizeMessage, 0, 0);
}

bool ProcessMessages() {
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            // Taking WM_QUIT off the queue would hide it from an outer message loop, so it is
            // posted again with its exit code.
            PostQuitMessage(static_cast<int>(message.wParam));
            return false;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return true;
}

void TThread::ApplyPriority() {
    constexpr int levels[] = {THREAD_PRIORITY_IDLE,         THREAD_PRIORITY_LOWEST,       THREAD_PRIORITY_BELOW_NORMAL,
                              THREAD_PRIORITY_NORMAL,       THREAD_PRIORITY_ABOVE_NORMAL, THREAD_PRIORITY_HIGHEST,
                              THREAD_PRIORITY_TIME_CRITICAL};
    // Priority is the index into the table, whose order must therefore match the enumeration's;
    // larger values are capped at tpTimeCritical.
    SetThreadPriority(pthread_gethandle(Thread.native_handle()), levels[std::min(Priority, tpTimeCritical)]);
}

} // namespace folvanex
