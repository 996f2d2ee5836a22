/*
 * Gives the file streams their error messages, name checks and names for replacement files, and
 * reads a whole file at once. The errors show a name only through ShownFileName, so an embedded
 * zero character cuts the message where the system would cut the name.
 */
#include "platform/File.h"

#include "platform/CodePage.h"

#include <atomic>
#include <chrono>

namespace folvanex {
namespace {

std::string Describe(std::string_view failure, std::u16string_view name, std::string_view reason) {
    return std::string(failure).append(" \"").append(ShownFileName(name)).append("\". ").append(reason);
}

} // namespace

EFOpenError::EFOpenError(std::u16string_view name, std::string_view reason)
    : EStreamError(Describe("Cannot open file", name, reason)) {}

EFCreateError::EFCreateError(std::u16string_view name, std::string_view reason)
    : EStreamError(Describe("Cannot create file", name, reason)) {}

EFWriteError::EFWriteError(std::u16string_view name, std::string_view reason)
    : EStreamError(Describe("Cannot write file", name, reason)) {}

std::u16string_view FilePart(std::u16string_view name) {
    // Without a separator, npos + 1 wraps to 0 and the whole name is returned. "C:a.txt" gives
    // "a.txt".
    return name.substr(name.find_last_of(u"/\\:") + 1);
}

std::string ShownFileName(std::u16string_view name) {
    return ToUTF8(name.substr(0, name.find(u'\0')));
}

TBytes ReadWholeFile(std::u16string_view name) {
    TFileStream file(name, TFileMode::Read);
    // ReadBytes raises EReadError if the file turns out shorter than its size.
    return file.ReadBytes(file.GetSize());
}

bool IsValidFileName(std::u16string_view name) {
    return name.find(u'\0') == std::u16string_view::npos;
}

void RaiseFileError(std::u16string_view name, TFileMode mode, std::string_view reason) {
    // Replace counts as creating, like Create.
    if (mode != TFileMode::Read)
        throw EFCreateError(name, reason);
    throw EFOpenError(name, reason);
}

std::u16string ReplacementStem(std::u16string_view name) {
    // The clock keeps apart the names that several processes make at once, and the count those of one process.
    static std::atomic<uint32_t> made = 0;
    const auto now = static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    const uint32_t number = now + made++;
    // The folder keeps its separator: for "d/a.bmp" it is "d/", and the stem is "d/~" and the
    // number.
    const std::u16string_view folder = name.substr(0, name.size() - FilePart(name).size());
    return std::u16string(folder).append(ReplacementMark).append(FromUTF8(std::to_string(number)));
}

} // namespace folvanex
