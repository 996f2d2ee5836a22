#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

// This macro would rename a member of the font reader.
#undef GetCharWidth

namespace folvanex {

/// Owns a Windows handle, which `Release` gives back.
template <class Handle, auto Release>
struct THandleRelease {
    void operator()(Handle handle) const { Release(handle); }
};
template <class Handle, auto Release>
using TOwnedHandle = std::unique_ptr<std::remove_pointer_t<Handle>, THandleRelease<Handle, Release>>;

// Portable code keeps UTF-16 as char16_t, Windows as wchar_t.
inline std::wstring ToWindowsText(std::u16string_view text) {
    return {text.begin(), text.end()};
}

inline std::u16string FromWindowsText(std::wstring_view text) {
    return {text.begin(), text.end()};
}

/// The system's text for an error code in UTF-8, or nothing if it has none.
std::string SystemErrorText(DWORD code);

} // namespace folvanex
