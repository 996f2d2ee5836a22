#include "platform/CodePage.h"

#include <algorithm>
#include <cstdint>

namespace folvanex {
namespace {

char ToByte(char16_t character) {
    if (character < 0x80 || (character >= 0xA0 && character <= 0xFF))
        return static_cast<char>(character);
    for (uint8_t byte = 0x80; byte < 0xA0; ++byte) {
        if (FromWindows1252(byte) == character)
            return static_cast<char>(byte);
    }
    return '?';
}

char16_t ToCharacter(char byte) {
    return FromWindows1252(static_cast<uint8_t>(byte));
}

} // namespace

std::string ToAnsi(std::u16string_view text) {
    std::string result(text.size(), '\0');
    if (!NarrowASCII(text, result.data()))
        std::ranges::transform(text, result.begin(), ToByte);
    return result;
}

std::u16string FromAnsi(std::string_view text) {
    std::u16string result(text.size(), u'\0');
    std::ranges::transform(text, result.begin(), ToCharacter);
    return result;
}

} // namespace folvanex
