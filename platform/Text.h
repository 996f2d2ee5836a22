#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace folvanex {

// Helpers for 8-bit text that never depend on the host's locale.

/// Changes only the letters A to Z.
std::string LowerCase(std::string_view text);

/// The decimal text of `value`, with zeros in front until it has `width` characters.
std::string ZeroPad(int64_t value, size_t width);

/// The pieces between the separators, empty ones included: always one more than there are separators.
std::vector<std::string_view> Split(std::string_view text, char separator);

/// The number in a text of digits, which blanks and a sign may precede. Nothing for any other text.
std::optional<int64_t> TryParseInteger(std::string_view text, int base = 10);
/// Raises EConvertError instead.
int64_t ParseInteger(std::string_view text, int base = 10);

} // namespace folvanex
