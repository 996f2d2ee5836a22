/*
 * Converts text between UTF-16 and UTF-8 and maps bytes of code page 1252 to characters. Each UTF
 * conversion takes one character at a time off the front of its view and writes it in the other
 * form. Every take removes at least one unit, so malformed input cannot stall the loops.
 */
#include "platform/CodePage.h"

#include <array>
#include <bit>
#include <cstdint>

namespace folvanex {
namespace {

constexpr char32_t Replacement = 0xFFFD;

bool IsSurrogate(char32_t code) {
    return code >= 0xD800 && code <= 0xDFFF;
}

char32_t TakeUTF16(std::u16string_view& text) {
    const char32_t first = text.front();
    text.remove_prefix(1);
    if (!IsSurrogate(first))
        return first;
    // A low half that comes first, or a high half without its low half, is malformed. The unit
    // after it stays in `text` and is read as a character of its own.
    if (first >= 0xDC00 || text.empty() || (text.front() & 0xFC00) != 0xDC00)
        return Replacement;
    const char32_t second = text.front();
    text.remove_prefix(1);
    // 0xD83D 0xDE00 gives 0x10000 + (0x3D << 10 | 0x200) = 0x1F600.
    return 0x10000 + ((first & 0x3FF) << 10 | (second & 0x3FF));
}

char32_t TakeUTF8(std::string_view& text) {
    const auto lead = static_cast<uint8_t>(text.front());
    text.remove_prefix(1);
    // The leading one bits give the length of the sequence: none for ASCII, one for a stray
    // continuation byte.
    const int length = std::countl_one(lead);
    if (length == 0)
        return lead;
    if (length == 1 || length > 4)
        return Replacement;

    char32_t code = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i, text.remove_prefix(1)) {
        if (text.empty() || (text.front() & 0xC0) != 0x80)
            return Replacement;
        code = code << 6 | (text.front() & 0x3F);
    }
    constexpr std::array<char32_t, 5> smallestOfLength{0, 0, 0x80, 0x800, 0x10000};
    // Rejects a value written in more bytes than it needs, such as C0 80 for 0, where two bytes
    // must give at least 0x80.
    return code < smallestOfLength[length] || code > 0x10FFFF || IsSurrogate(code) ? Replacement : code;
}

} // namespace

bool NarrowASCII(std::u16string_view text, char* bytes) {
    // Nearly all text is ASCII. This loop has no branch, so the compiler converts many characters at a time.
    char16_t allBits = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        bytes[i] = static_cast<char>(text[i]);
        allBits |= text[i];
    }
    return allBits < 0x80;
}

char16_t FromWindows1252(uint8_t byte) {
    // Bytes 0x80 to 0x9F. Every other byte is its own Unicode character.
    constexpr std::u16string_view highCharacters = u"€\x81‚ƒ„…†‡ˆ‰Š‹Œ\x8DŽ\x8F\x90‘’“”•–—˜™š›œ\x9DžŸ";
    static_assert(highCharacters.size() == 32);
    return byte >= 0x80 && byte < 0xA0 ? highCharacters[byte - 0x80] : char16_t{byte};
}

std::string ToUTF8(std::u16string_view text) {
    std::string result;
    while (!text.empty()) {
        const char32_t code = TakeUTF16(text);
        // U+00E9 has one following byte: the lead is 0xC0 | 3 = 0xC3 and the next is 0x80 | 0x29 =
        // 0xA9.
        const int following = (code >= 0x80) + (code >= 0x800) + (code >= 0x10000);
        constexpr std::array<char32_t, 4> leadBits{0, 0xC0, 0xE0, 0xF0};
        result += static_cast<char>(leadBits[following] | code >> 6 * following);
        for (int i = following - 1; i >= 0; --i)
            result += static_cast<char>(0x80 | (code >> 6 * i & 0x3F));
    }
    return result;
}

std::u16string FromUTF8(std::string_view text) {
    std::u16string result;
    while (!text.empty()) {
        const char32_t code = TakeUTF8(text);
        if (code < 0x10000) {
            result += static_cast<char16_t>(code);
        } else {
            result += static_cast<char16_t>(0xD800 | (code - 0x10000) >> 10);
            result += static_cast<char16_t>(0xDC00 | (code & 0x3FF));
        }
    }
    return result;
}

} // namespace folvanex
