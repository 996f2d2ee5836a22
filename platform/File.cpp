#include "platform/File.h"

#include "platform/CodePage.h"

namespace folvanex {
namespace {

std::string Describe(std::string_view failure, std::u16string_view name, std::string_view reason) {
    const std::string shownName = ToUTF8(name.substr(0, name.find(u'\0')));
    return std::string(failure).append(" \"").append(shownName).append("\". ").append(reason);
}

} // namespace

EFOpenError::EFOpenError(std::u16string_view name, std::string_view reason)
    : EStreamError(Describe("Cannot open file", name, reason)) {}

EFCreateError::EFCreateError(std::u16string_view name, std::string_view reason)
    : EStreamError(Describe("Cannot create file", name, reason)) {}

TBytes ReadWholeFile(std::u16string_view name) {
    TFileStream file(name, TFileMode::Read);
    return file.ReadBytes(file.GetSize());
}

bool IsValidFileName(std::u16string_view name) {
    return name.find(u'\0') == std::u16string_view::npos;
}

void RaiseFileError(std::u16string_view name, TFileMode mode, std::string_view reason) {
    if (mode == TFileMode::Create)
        throw EFCreateError(name, reason);
    throw EFOpenError(name, reason);
}

} // namespace folvanex
