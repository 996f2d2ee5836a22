/*
 * Converts text between UTF-16 and the ANSI code page of the calling thread. Both directions run
 * the system's conversion twice, first to learn the length and then to fill a string of just that
 * length.
 */
#include "platform/CodePage.h"

#include "platform/Bytes.h"
#include "platform/win32/WinAPI.h"

namespace folvanex {
namespace {

template <class Text>
int LengthOf(const Text& text) {
    return static_cast<int>(CheckedSize(text.size()));
}

} // namespace

std::string ToAnsi(std::u16string_view text) {
    // Most text is ASCII, which needs no call of the system.
    std::string result(text.size(), '\0');
    if (NarrowASCII(text, result.data()))
        return result;
    const auto convert = [text](char* bytes, int size) {
        return WideCharToMultiByte(CP_THREAD_ACP, 0, reinterpret_cast<const wchar_t*>(text.data()), LengthOf(text),
                                   bytes, size, nullptr, nullptr);
    };
    // With a size of 0 the call writes nothing and returns the bytes needed, which can exceed the
    // UTF-16 length in a multi-byte code page.
    result.assign(convert(nullptr, 0), '\0');
    convert(result.data(), LengthOf(result));
    return result;
}

std::u16string FromAnsi(std::string_view text) {
    const auto convert = [text](char16_t* result, int size) {
        return MultiByteToWideChar(CP_THREAD_ACP, 0, text.data(), LengthOf(text), reinterpret_cast<wchar_t*>(result),
                                   size);
    };
    // Empty text gives 0 here, so the result stays empty.
    std::u16string result(convert(nullptr, 0), u'\0');
    convert(result.data(), LengthOf(result));
    return result;
}

} // namespace folvanex
