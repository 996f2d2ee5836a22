#pragma once

#include "platform/Bytes.h"

#include <string>

namespace folvanex {

/// Feeds untrusted bytes to one part of the product and returns what came of them. Raising an Exception is a proper
/// answer to bad input; anything else that escapes is a finding.
using TFuzzTarget = TBytes (*)(TByteSpan input);

/// Raises std::out_of_range for an unknown name.
TFuzzTarget FindFuzzTarget(const std::string& name);

} // namespace folvanex
