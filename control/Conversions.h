#pragma once

#include "engine/Enumerations.h"
#include "platform/activex/COM.h"

#include <FolvaneX.h>

namespace folvanex {

// From the interface's types to the engine's. Numbers and colours pass unchanged.

template <class Number>
Number ToEngine(Number value) {
    return value;
}

inline bool ToEngine(VARIANT_BOOL value) {
    return value != VARIANT_FALSE;
}

inline std::u16string_view ToEngine(BSTR value) {
    return TextOf(value);
}

// The engine keeps the low byte of an enumerated value, whether or not that has a name.

inline TxCompressFormat ToEngine(::TxCompressFormat value) {
    return static_cast<TxCompressFormat>(value);
}

inline TPageSize ToEngine(::TxPageSize value) {
    return static_cast<TPageSize>(value);
}

inline TUnitsMeas ToEngine(::TxUnitsMeas value) {
    return static_cast<TUnitsMeas>(value);
}

inline TxTextAlign ToEngine(::TxTextAlign value) {
    return static_cast<TxTextAlign>(value);
}

/// From the engine's types to the interface's. The caller owns a string.
template <class Result, class Value>
Result ToHost(const Value& value) {
    if constexpr (std::is_same_v<Result, VARIANT_BOOL>)
        return value ? VARIANT_TRUE : VARIANT_FALSE;
    else if constexpr (std::is_same_v<Result, BSTR>)
        return MakeBSTR(value).release();
    else
        return static_cast<Result>(value);
}

} // namespace folvanex
