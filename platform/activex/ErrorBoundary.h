#pragma once

#include "platform/MemoryReserve.h"
#include "platform/activex/COM.h"
#include "platform/activex/FloatingPoint.h"

namespace folvanex {

/// Whom an error object names as the origin of an error.
struct TErrorSource {
    IID Interface{};
    std::wstring ProgID;
};

/// The message of the exception that is being handled.
std::wstring ExceptionMessage();

/// The COM result for the exception that is being handled. With a source, also sets the thread's error object.
HRESULT ReportException(const TErrorSource* source) noexcept;

/// Runs a call from the host, which no exception may reach. `action` returns a COM result, or nothing for S_OK.
template <class Action>
HRESULT Guard(Action action, const TErrorSource* source = nullptr) noexcept {
    const TDefaultFloatingPoint floatingPoint;
    KeepMemoryReserve();
    try {
        if constexpr (std::is_void_v<decltype(action())>) {
            action();
            return S_OK;
        } else {
            return action();
        }
    } catch (...) {
        return ReportException(source);
    }
}

/// For a method that only hands out a value.
template <class T>
HRESULT Answer(T* result, const std::type_identity_t<T>& value) noexcept {
    if (!result)
        return E_POINTER;
    *result = value;
    return S_OK;
}

/// For a method that only hands out a counted reference, or null.
template <class Interface>
HRESULT AnswerReference(Interface** result, std::type_identity_t<Interface>* object) noexcept {
    return result ? Answer(result, TComPtr<Interface>(object).Detach()) : E_POINTER;
}

/// For a method that fails without a value for its out parameter.
template <class T>
HRESULT Decline(T* result, HRESULT status) noexcept {
    return SUCCEEDED(Answer(result, T())) ? status : E_POINTER;
}

} // namespace folvanex
