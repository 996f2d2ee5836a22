/*
 * Turns a Windows error code into UTF-8 text through FormatMessageW.
 */
#include "platform/win32/WinAPI.h"

#include "platform/CodePage.h"

#include <array>

namespace folvanex {

std::string SystemErrorText(DWORD code) {
    std::array<wchar_t, 512> buffer{};
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
                                        buffer.data(), DWORD{buffer.size()}, nullptr);
    const std::wstring_view text(buffer.data(), length);
    // Without a text the length is 0; find_last_not_of then gives npos, and npos + 1 wraps to 0,
    // so the result is empty.
    return ToUTF8(FromWindowsText(text.substr(0, text.find_last_not_of(L"\r\n ") + 1)));
}

} // namespace folvanex
