#include "platform/Clipboard.h"

#include <map>
#include <mutex>
#include <string>

namespace folvanex {
namespace {

constexpr TClipboardFormat FirstRegisteredFormat = 0xC000;

std::mutex Lock;
std::map<std::string, TClipboardFormat> Formats;
std::map<TClipboardFormat, TBytes> Contents;

} // namespace

TClipboardFormat RegisterClipboardName(std::string_view name) {
    const std::lock_guard lock(Lock);
    const auto next = static_cast<TClipboardFormat>(FirstRegisteredFormat + Formats.size());
    return Formats.try_emplace(std::string(name), next).first->second;
}

TBytes ReadClipboard(TClipboardFormat format) {
    const std::lock_guard lock(Lock);
    const auto found = Contents.find(format);
    return found != Contents.end() ? found->second : TBytes();
}

bool WriteClipboard(const TClipboardItem& item) {
    if (item.Format == 0)
        return false;
    const std::lock_guard lock(Lock);
    Contents[item.Format] = item.Data;
    return true;
}

} // namespace folvanex
