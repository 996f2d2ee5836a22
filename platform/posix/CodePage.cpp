#include "platform/CodePage.h"

#include <algorithm>
#include <cstdint>

namespace folvanex {
namespace {

/// Bytes 0x80 to 0x9F of code page 1252. Every other byte is its own Unicode character.
constexpr std::u16string_view HighCharacters = u"€\x81‚ƒ„…†‡ˆ‰Š‹Œ\x8DŽ\x8F\x90‘’“”•–—˜™š›œ\x9DžŸ";
static_assert(HighCharacters.size() == 32);

char ToByte(char16_t character) {
    if (character < 0x80 || (character >= 0xA0 && character <= 0xFF))
        return static_cast<char>(character);
    const size_t index = HighCharacters.find(character);
    return index == std::u16string_view::npos ? '?' : static_cast<char>(0x80 + index);
}

char16_t ToCharacter(char byte) {
    const auto code = static_cast<uint8_t>(byte);
    return code >= 0x80 && code < 0xA0 ? HighCharacters[code - 0x80] : char16_t{code};
}

} // namespace

std::string ToAnsi(std::u16string_view text) {
    std::string result(text.size(), '\0');
    std::ranges::transform(text, result.begin(), ToByte);
    return result;
}

std::u16string FromAnsi(std::string_view text) {
    std::u16string result(text.size(), u'\0');
    std::ranges::transform(text, result.begin(), ToCharacter);
    return result;
}

} // namespace folvanex
