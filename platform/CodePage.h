#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace folvanex {

// The 8-bit code page is that of the calling thread's locale on Windows, and 1252 elsewhere.

/// A character that the code page lacks becomes a look-alike or "?".
std::string ToAnsi(std::u16string_view text);
std::u16string FromAnsi(std::string_view text);

// For the two implementations of ToAnsi.
/// Copies each character of `text` into the byte of the same index, which `bytes` must hold, and tells whether all of
/// them were ASCII. Those are the same bytes in every ANSI code page, so then nothing else needs converting.
bool NarrowASCII(std::u16string_view text, char* bytes);

/// The character that a byte stands for in code page 1252, whatever the host's code page. The five bytes that the code
/// page leaves undefined stand for the control characters of the same value.
char16_t FromWindows1252(uint8_t byte);

// Malformed input becomes U+FFFD in both directions.
std::string ToUTF8(std::u16string_view text);
std::u16string FromUTF8(std::string_view text);

} // namespace folvanex
