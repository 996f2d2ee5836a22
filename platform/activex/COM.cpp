#include "platform/activex/COM.h"

#include <array>

namespace folvanex {

TOwnedBSTR MakeBSTR(std::u16string_view text) {
    TOwnedBSTR result(SysAllocStringLen(reinterpret_cast<const wchar_t*>(text.data()), static_cast<UINT>(text.size())));
    if (!result)
        throw EOutOfMemory();
    return result;
}

std::wstring GUIDToString(const GUID& guid) {
    std::array<wchar_t, 39> text{};
    StringFromGUID2(guid, text.data(), int{text.size()});
    return text.data();
}

} // namespace folvanex
