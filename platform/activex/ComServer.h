#pragma once

#include "platform/activex/COM.h"

#include <atomic>

namespace folvanex {

/// In characters, with the closing zero.
constexpr DWORD LongestPath = 32768;

/// The module as a whole.
class TComServer {
public:
    // Every object, reference to a factory and lock by a host keeps the module loaded.
    void Lock() { ++Locks; }
    void Unlock() { --Locks; }
    bool CanUnloadNow() const { return Locks == 0; }

    /// The module's full path.
    std::wstring GetFileName() const;
    /// The library among the module's resources, whether or not it is registered.
    TComPtr<ITypeLib> LoadTypeLibrary() const;

    /// Stored by the module's entry point.
    HINSTANCE Module = nullptr;

private:
    std::atomic<int> Locks = 0;
};

inline constinit TComServer ComServer;

} // namespace folvanex
