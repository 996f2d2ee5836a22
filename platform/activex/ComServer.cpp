/*
 * Finds the module's own path and opens the type library there without registering it.
 */
#include "platform/activex/ComServer.h"

namespace folvanex {

std::wstring TComServer::GetFileName() const {
    std::wstring name(LongestPath, L'\0');
    const DWORD length = GetModuleFileNameW(Module, name.data(), LongestPath);
    if (length == 0)
        throw EOleError(E_FAIL);
    // Cuts the buffer to the characters written, without the closing zero.
    return name.substr(0, length);
}

TComPtr<ITypeLib> TComServer::LoadTypeLibrary() const {
    TComPtr<ITypeLib> library;
    OleCheck(LoadTypeLibEx(GetFileName().c_str(), REGKIND_NONE, library.GetAddressOf()));
    return library;
}

} // namespace folvanex
