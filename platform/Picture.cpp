/*
 * Keeps two process-wide tables that lead from a file extension or a clipboard format to a picture
 * class. One lock guards both, and every function here holds it while it touches them.
 */
#include "platform/Picture.h"

#include "platform/Text.h"

#include <map>
#include <mutex>

namespace folvanex {
namespace {

std::mutex RegistryLock;
std::map<std::string, TPicture::TFileFormat> FileFormats;
std::map<TClipboardFormat, TGraphicClass> ClipboardClasses;

} // namespace

void TPicture::RegisterFileFormat(std::string_view extension, std::string_view description, TGraphicClass graphic) {
    const std::lock_guard lock(RegistryLock);
    // The key is in lower case, while the entry keeps the extension as given: "BMP" and then "bmp"
    // leave one entry, the second.
    FileFormats.insert_or_assign(LowerCase(extension),
                                 TFileFormat{std::string(extension), std::string(description), graphic});
}

void TPicture::RegisterFormatOnClipboard(TClipboardFormat format, TGraphicClass graphic) {
    const std::lock_guard lock(RegistryLock);
    ClipboardClasses[format] = graphic;
}

// Removes the class under all its extensions and formats. A registration that it had replaced does
// not come back.
void TPicture::UnregisterGraphicClass(TGraphicClass graphic) {
    const std::lock_guard lock(RegistryLock);
    std::erase_if(FileFormats, [graphic](const auto& entry) { return entry.second.Class == graphic; });
    std::erase_if(ClipboardClasses, [graphic](const auto& entry) { return entry.second == graphic; });
}

// Returns a copy, which stays valid when the entry is later replaced or removed.
TPicture::TFileFormat TPicture::FindFileFormat(std::string_view extension) {
    const std::lock_guard lock(RegistryLock);
    const auto found = FileFormats.find(LowerCase(extension));
    return found != FileFormats.end() ? found->second : TFileFormat();
}

TGraphicClass TPicture::FindClipboardClass(TClipboardFormat format) {
    const std::lock_guard lock(RegistryLock);
    const auto found = ClipboardClasses.find(format);
    return found != ClipboardClasses.end() ? found->second : nullptr;
}

} // namespace folvanex
