#include "platform/File.h"

#include "platform/win32/WinAPI.h"

#include <algorithm>

namespace folvanex {
namespace {

/// Network drives refuse very large transfers.
DWORD TransferSize(size_t wanted) {
    return static_cast<DWORD>(std::min<size_t>(wanted, 8 << 20));
}

uint64_t MovePointer(HANDLE file, uint64_t distance, DWORD origin) {
    LARGE_INTEGER position{.QuadPart = static_cast<LONGLONG>(distance)};
    if (!SetFilePointerEx(file, position, &position, origin))
        throw EReadError();
    return position.QuadPart;
}

} // namespace

struct TFileStream::THandle {
    TOwnedHandle<HANDLE, CloseHandle> File;
};

TFileStream::TFileStream(std::u16string_view name, TFileMode mode) : Handle(std::make_unique<THandle>()) {
    if (!IsValidFileName(name))
        RaiseFileError(name, mode, SystemErrorText(ERROR_INVALID_NAME));
    const std::wstring path = ToWindowsText(name);
    const bool create = mode == TFileMode::Create;
    HANDLE file = CreateFileW(path.c_str(), create ? GENERIC_WRITE : GENERIC_READ, create ? 0 : FILE_SHARE_READ,
                              nullptr, create ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        RaiseFileError(name, mode, SystemErrorText(GetLastError()));
    Handle->File.reset(file);
}

TFileStream::~TFileStream() = default;

size_t TFileStream::Read(TWritableSpan buffer) {
    size_t total = 0;
    for (DWORD count = 1; count != 0 && total < buffer.size(); total += count) {
        if (!ReadFile(Handle->File.get(), &buffer[total], TransferSize(buffer.size() - total), &count, nullptr))
            throw EReadError();
    }
    return total;
}

void TFileStream::Write(TByteSpan bytes) {
    for (DWORD count = 0; !bytes.empty(); bytes = bytes.subspan(count)) {
        if (!WriteFile(Handle->File.get(), bytes.data(), TransferSize(bytes.size()), &count, nullptr) || count == 0)
            throw EWriteError();
    }
}

uint64_t TFileStream::GetSize() const {
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(Handle->File.get(), &size))
        throw EReadError();
    return size.QuadPart;
}

uint64_t TFileStream::GetPosition() const {
    return MovePointer(Handle->File.get(), 0, FILE_CURRENT);
}

void TFileStream::SetPosition(uint64_t position) {
    MovePointer(Handle->File.get(), position, FILE_BEGIN);
}

void TFileStream::Close() {
    if (Handle->File && !CloseHandle(Handle->File.release()))
        throw EWriteError();
}

bool FileExists(std::u16string_view name) {
    if (!IsValidFileName(name))
        return false;
    const DWORD attributes = GetFileAttributesW(ToWindowsText(name).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

} // namespace folvanex
