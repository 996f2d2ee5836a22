#include "platform/activex/Variant.h"

#include "platform/CodePage.h"

#include <algorithm>

namespace folvanex {
namespace {

template <class T>
const T& Dereference(const T* reference) {
    if (!reference)
        throw EVariantError();
    return *reference;
}

/// 0 for a type that cannot stand for a byte.
size_t ElementSize(VARTYPE type) {
    switch (type) {
    case VT_UI1:
    case VT_I1: return 1;
    case VT_I2:
    case VT_UI2: return 2;
    case VT_I4:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
    case VT_R4: return 4;
    case VT_I8:
    case VT_UI8:
    case VT_R8: return 8;
    case VT_VARIANT: return sizeof(VARIANT);
    default: return 0;
    }
}

size_t FirstDimensionLength(const SAFEARRAY& array) {
    // The bounds are stored last dimension first. An empty dimension anywhere leaves the array without data.
    const std::span bounds(&array.rgsabound[0], array.cDims);
    const auto isEmpty = [](const SAFEARRAYBOUND& bound) { return bound.cElements == 0; };
    if (!array.pvData || bounds.empty() || std::ranges::any_of(bounds, isEmpty))
        return 0;
    return bounds.back().cElements;
}

char ElementAsByte(void* element, VARTYPE type) {
    VARIANT reference{};
    reference.vt = VT_BYREF | type;
    reference.byref = element;
    VARIANT* source = type == VT_VARIANT ? reference.pvarVal : &reference;
    TVariant byte;
    if (FAILED(VariantChangeType(&byte, source, VARIANT_NOVALUEPROP, VT_UI1)))
        throw EVariantError();
    return static_cast<char>(byte.bVal);
}

} // namespace

TVariantBytes::TVariantBytes(const VARIANT& value) {
    const VARIANT& held = value.vt == (VT_BYREF | VT_VARIANT) ? Dereference(value.pvarVal) : value;
    const bool byReference = (held.vt & VT_BYREF) != 0;
    const VARTYPE type = held.vt & VT_TYPEMASK;
    const int modifiers = held.vt & ~(VT_BYREF | VT_TYPEMASK);
    if (modifiers == VT_ARRAY)
        ViewArray(byReference ? Dereference(held.pparray) : held.parray, type);
    else if (modifiers == 0 && type == VT_BSTR)
        ViewText(byReference ? Dereference(held.pbstrVal) : held.bstrVal);
    else
        throw EVariantError();
}

void TVariantBytes::ViewText(BSTR text) {
    Converted = ToAnsi(TextOf(text));
    View = AsBytes(Converted);
}

void TVariantBytes::ViewArray(SAFEARRAY* array, VARTYPE elementType) {
    // Visual Basic passes null for an array that has not been dimensioned.
    if (!array)
        return;
    const size_t elementSize = ElementSize(elementType);
    if (elementSize == 0 || elementSize != array->cbElements)
        throw EVariantError();
    OleCheck(SafeArrayLock(array));
    Lock.reset(array);

    auto* data = static_cast<uint8_t*>(array->pvData);
    const size_t count = FirstDimensionLength(*array);
    if (elementSize == 1) {
        View = {data, count};
        return;
    }
    Converted.resize(count);
    for (size_t i = 0; i < count; ++i)
        Converted[i] = ElementAsByte(data + i * elementSize, elementType);
    View = AsBytes(Converted);
}

} // namespace folvanex
