#pragma once

#include "platform/win32/WinAPI.h"

namespace folvanex {

/// Whether the file functions need the long form of `fullPath` to reach the file, or a name of `addition` more
/// characters in its folder: without it, they take no path of MAX_PATH characters or more.
bool NeedsLongForm(std::wstring_view fullPath, size_t addition);

/// The form of a full path that the file functions take at any length: \\?\ before a drive's path, \\?\UNC\ in place
/// of the \\ of a share's. A path with a prefix of its own is kept as it is.
std::wstring LongForm(std::wstring_view fullPath);

/// The calls that put a saved file in the place of the earlier one. Tests point them elsewhere, to make them fail as
/// the system can; nothing else changes them.
struct TReplaceCalls {
    decltype(&ReplaceFileW) Replace = ReplaceFileW;
    decltype(&MoveFileExW) Move = MoveFileExW;
};

TReplaceCalls& ReplaceCalls();

} // namespace folvanex
