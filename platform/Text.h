#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace folvanex {

// Helpers for 8-bit text that never depend on the host's locale.

/// Changes only the letters A to Z.
std::string LowerCase(std::string_view text);

/// The decimal text of `value`, with zeros in front until it has `width` characters.
std::string ZeroPad(int64_t value, size_t width);

} // namespace folvanex
