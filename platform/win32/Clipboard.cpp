#include "platform/Clipboard.h"

#include "platform/win32/GlobalMemory.h"

namespace folvanex {
namespace {

static_assert(BitmapClipboardFormat == CF_BITMAP);

/// Windows converts between CF_DIB and CF_BITMAP by itself, in both directions.
UINT SystemFormat(TClipboardFormat format) {
    return format == BitmapClipboardFormat ? CF_DIB : format;
}

class TOpenClipboard {
public:
    TOpenClipboard() = default;
    TOpenClipboard(const TOpenClipboard&) = delete;
    TOpenClipboard& operator=(const TOpenClipboard&) = delete;
    ~TOpenClipboard() {
        if (IsOpen)
            CloseClipboard();
    }

    const bool IsOpen = OpenClipboard(nullptr);
};

} // namespace

TClipboardFormat RegisterClipboardName(std::string_view name) {
    return RegisterClipboardFormatA(std::string(name).c_str());
}

TBytes ReadClipboard(TClipboardFormat format) {
    const TOpenClipboard clipboard;
    HANDLE block = clipboard.IsOpen ? GetClipboardData(SystemFormat(format)) : nullptr;
    return block ? ToBytes(TGlobalLock(block).Bytes()) : TBytes();
}

bool WriteClipboard(const TClipboardItem& item) {
    TOwnedGlobal block = CopyToGlobal(item.Data);
    const TOpenClipboard clipboard;
    if (!block || !clipboard.IsOpen || !SetClipboardData(SystemFormat(item.Format), block.get()))
        return false;
    // The clipboard owns the block from here on.
    return block.release() != nullptr;
}

} // namespace folvanex
