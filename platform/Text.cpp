#include "platform/Text.h"

#include <algorithm>

namespace folvanex {

std::string LowerCase(std::string_view text) {
    std::string result(text);
    for (char& character : result) {
        if (character >= 'A' && character <= 'Z')
            character = static_cast<char>(character - 'A' + 'a');
    }
    return result;
}

std::string ZeroPad(int64_t value, size_t width) {
    const std::string digits = std::to_string(value);
    return std::string(width - std::min(width, digits.size()), '0').append(digits);
}

} // namespace folvanex
