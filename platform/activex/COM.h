#pragma once

#include "platform/Exception.h"
#include "platform/win32/WinAPI.h"

#include <ocidl.h>
#include <olectl.h>
#include <wrl/client.h>

namespace folvanex {

/// An error that reaches the host with a COM status of its own.
class EOleError : public Exception {
public:
    explicit EOleError(HRESULT status) : Exception(SystemErrorText(status)), Status(status) {}

    HRESULT Status;
};

inline void OleCheck(HRESULT status) {
    if (FAILED(status))
        throw EOleError(status);
}

/// What a caller's pointer points to. Raises the error E_POINTER for null.
template <class T>
T& Required(T* pointer) {
    if (!pointer)
        throw EOleError(E_POINTER);
    return *pointer;
}

/// The same for an out parameter, which is zeroed at once so that a failure leaves nothing stale in it.
template <class T>
T& Cleared(T* result) {
    return Required(result) = T();
}

template <class Interface>
const IID& IIDOf() {
    return __uuidof(Interface);
}

template <class Interface>
using TComPtr = Microsoft::WRL::ComPtr<Interface>;

/// Null if `object` is null or lacks the interface.
template <class Interface>
TComPtr<Interface> Query(IUnknown* object) {
    TComPtr<Interface> result;
    if (object)
        object->QueryInterface(IIDOf<Interface>(), reinterpret_cast<void**>(result.GetAddressOf()));
    return result;
}

using TOwnedBSTR = TOwnedHandle<BSTR, SysFreeString>;

/// A null string is an empty one.
inline std::u16string_view TextOf(BSTR text) {
    return {reinterpret_cast<const char16_t*>(text), SysStringLen(text)};
}

TOwnedBSTR MakeBSTR(std::u16string_view text);

/// In braces.
std::wstring GUIDToString(const GUID& guid);

} // namespace folvanex
