/*
 * Creates controls for the host, either alone or as part of an aggregate. CreateInstance checks
 * the request, and CreateObject builds the control, initializes it and only then hands it to its
 * reference count. Failures are shown to a user, if there is one to see them, and reach the host
 * as a COM status.
 */
#include "platform/activex/ControlFactory.h"

#include "platform/activex/ComServer.h"

namespace folvanex {
namespace {

/// False in a service, where a message box would wait for ever.
bool UserCanSeeWindows() {
    USEROBJECTFLAGS station{};
    return GetUserObjectInformationW(GetProcessWindowStation(), UOI_FLAGS, &station, sizeof station, nullptr) &&
           (station.dwFlags & WSF_VISIBLE) != 0;
}

} // namespace

TActiveXControlFactory::TActiveXControlFactory(const TControlDefinition& definition)
    : Definition(definition), Class(*ComServer.LoadTypeLibrary().Get(), definition.ClassID) {}

DWORD TActiveXControlFactory::MiscStatus() const {
    return Definition.MiscStatus | OLEMISC_RECOMPOSEONRESIZE | OLEMISC_CANTLINKINSIDE | OLEMISC_INSIDEOUT |
           OLEMISC_ACTIVATEWHENVISIBLE | OLEMISC_SETCLIENTSITEFIRST;
}

HRESULT TActiveXControlFactory::QueryInterface(REFIID iid, void** result) {
    return QuerySoleInterface<IClassFactory>(this, iid, result);
}

// The count does not govern the factory's lifetime; the lock taken with each reference keeps the
// module loaded.
ULONG TActiveXControlFactory::AddRef() {
    ComServer.Lock();
    return ++References;
}

ULONG TActiveXControlFactory::Release() {
    const ULONG remaining = --References;
    ComServer.Unlock();
    return remaining;
}

HRESULT TActiveXControlFactory::CreateInstance(IUnknown* outer, REFIID iid, void** result) {
    // An aggregate must ask for IUnknown, since only that yields the object's own; its other
    // interfaces answer through `outer`.
    if (outer && iid != IID_IUnknown)
        return Decline(result, CLASS_E_NOAGGREGATION);
    return Guard([&] {
        Cleared(result);
        // The temporary reference frees the object if it lacks the interface.
        return CreateObject(outer)->QueryInterface(iid, result);
    });
}

TComPtr<IUnknown> TActiveXControlFactory::CreateObject(IUnknown* outer) const {
    try {
        std::unique_ptr<TActiveXControl> object = Definition.CreateObject(*this, outer);
        // Until Launch, the unique_ptr owns the object, so an exception here destroys it.
        object->InitializeControl();
        return TComObject::Launch(std::move(object));
    } catch (...) {
        if (UserCanSeeWindows())
            MessageBoxW(nullptr, ExceptionMessage().c_str(), Class.Description.c_str(), MB_ICONERROR | MB_TASKMODAL);
        throw;
    }
}

HRESULT TActiveXControlFactory::LockServer(BOOL lock) {
    if (lock)
        ComServer.Lock();
    else
        ComServer.Unlock();
    return S_OK;
}

} // namespace folvanex
