#pragma once

#include "platform/Bytes.h"
#include "platform/win32/WinAPI.h"

#include <algorithm>

namespace folvanex {

using TOwnedGlobal = TOwnedHandle<HGLOBAL, GlobalFree>;

/// Keeps a global memory block locked. Its bytes are empty if the handle is not one of lockable memory.
class TGlobalLock {
public:
    explicit TGlobalLock(HGLOBAL block)
        : Data(static_cast<uint8_t*>(GlobalLock(block))), Lock(Data ? block : nullptr) {}

    TWritableSpan Bytes() const { return Data ? TWritableSpan(Data, GlobalSize(Lock.get())) : TWritableSpan(); }

private:
    uint8_t* Data;
    TOwnedHandle<HGLOBAL, GlobalUnlock> Lock;
};

/// A movable block that holds a copy of `bytes`; null if there is no memory for it.
inline TOwnedGlobal CopyToGlobal(TByteSpan bytes) {
    TOwnedGlobal block(GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes.size()));
    const TGlobalLock lock(block.get());
    if (lock.Bytes().size() >= bytes.size())
        std::ranges::copy(bytes, lock.Bytes().begin());
    return block;
}

} // namespace folvanex
