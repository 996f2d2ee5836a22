#pragma once

#include "platform/Bytes.h"

namespace folvanex {

// The system's clipboard on Windows; elsewhere, one that only this process sees.

using TClipboardFormat = uint32_t;

/// CF_BITMAP. On our side of the seam its data are a packed device-independent bitmap, palette included.
constexpr TClipboardFormat BitmapClipboardFormat = 2;

struct TClipboardItem {
    TClipboardFormat Format = 0;
    TBytes Data;
};

/// The same name always gives the same format.
TClipboardFormat RegisterClipboardName(std::string_view name);

/// Empty if the clipboard holds nothing in that format.
TBytes ReadClipboard(TClipboardFormat format);

/// Adds the item to what the clipboard holds, or replaces the data of its format. False if the clipboard refuses.
bool WriteClipboard(const TClipboardItem& item);

} // namespace folvanex
