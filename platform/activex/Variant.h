#pragma once

#include "platform/Bytes.h"
#include "platform/activex/COM.h"

#include <utility>

namespace folvanex {

class EVariantError : public Exception {
public:
    EVariantError() : Exception("Invalid variant type conversion") {}
};

/// A VARIANT that owns its value.
struct TVariant : VARIANT {
    TVariant() : VARIANT() {}
    TVariant(TVariant&& other) noexcept : VARIANT(std::exchange<VARIANT>(other, VARIANT())) {}
    ~TVariant() { VariantClear(this); }
};

/// The bytes that a caller's VARIANT stands for, by value or by reference: one for each character of a string, or for
/// each element in the first dimension of an array. An array of bytes is locked, not copied. The elements of an array
/// of wider numbers or of VARIANTs, which is all that VBScript can make, must be from 0 to 255.
class TVariantBytes {
public:
    /// Raises EVariantError for anything else.
    explicit TVariantBytes(const VARIANT& value);

    TByteSpan Bytes() const { return View; }

private:
    void ViewText(BSTR text);
    void ViewArray(SAFEARRAY* array, VARTYPE elementType);

    TOwnedHandle<SAFEARRAY*, SafeArrayUnlock> Lock;
    std::string Converted;
    TByteSpan View;
};

} // namespace folvanex
