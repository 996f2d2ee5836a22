#pragma once

#include "imaging/FileInfo.h"

namespace folvanex {

// A text that is no valid date or time gives 0.

/// Takes 20030704.
TDateTime ParseIPTCDate(std::string_view text);
/// Takes 143005, or 14:30:05 with ":", "." or "-". A time zone behind it is ignored.
TDateTime ParseIPTCTime(std::string_view text);

std::string FormatIPTCDate(TDateTime date);
/// Gives 14:30:05.
std::string FormatIPTCTime(TDateTime time);

} // namespace folvanex
