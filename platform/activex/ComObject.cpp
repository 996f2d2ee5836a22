#include "platform/activex/ComObject.h"

#include "platform/activex/ComServer.h"

namespace folvanex {

TComObject::TComObject(IUnknown* outer) : ControllingUnknown(outer ? outer : &Inner) {
    ComServer.Lock();
}

TComObject::~TComObject() {
    ComServer.Unlock();
}

TComPtr<IUnknown> TComObject::Launch(std::unique_ptr<TComObject> object) {
    return &object.release()->Inner;
}

HRESULT TComObject::TInnerUnknown::QueryInterface(REFIID iid, void** result) {
    IUnknown* found = iid == IID_IUnknown ? this : Owner.FindInterface(iid);
    return found ? AnswerReference(reinterpret_cast<IUnknown**>(result), found) : Decline(result, E_NOINTERFACE);
}

ULONG TComObject::TInnerUnknown::Release() {
    const ULONG remaining = --References;
    if (remaining == 0) {
        // What the object lets go of may call back and take a reference for a moment; that must not free it twice.
        References = 1;
        const std::unique_ptr<TComObject> finished(&Owner);
    }
    return remaining;
}

} // namespace folvanex
