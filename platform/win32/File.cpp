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
    std::u16string Name;
    /// The new file while it is not yet in the place of Name.
    std::wstring Replacement;
    bool ReplacesEarlier = false;

    ~THandle() {
        File.reset();
        if (!Replacement.empty())
            DeleteFileW(Replacement.c_str());
    }

    void Open(TFileMode mode);
    void OpenReplacement();
    void PutInPlace();
    [[noreturn]] void RaiseWriteError(DWORD error) const { throw EFWriteError(Name, SystemErrorText(error)); }
};

void TFileStream::THandle::Open(TFileMode mode) {
    const bool create = mode == TFileMode::Create;
    HANDLE file =
        CreateFileW(ToWindowsText(Name).c_str(), create ? GENERIC_WRITE : GENERIC_READ, create ? 0 : FILE_SHARE_READ,
                    nullptr, create ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        RaiseFileError(Name, mode, SystemErrorText(GetLastError()));
    File.reset(file);
}

void TFileStream::THandle::OpenReplacement() {
    // Opening the earlier file as if to empty it gives the error that writing over it would give: for a read-only
    // file, or one that another program has open.
    HANDLE earlier = CreateFileW(ToWindowsText(Name).c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    const DWORD error = GetLastError();
    ReplacesEarlier = earlier != INVALID_HANDLE_VALUE;
    if (ReplacesEarlier)
        CloseHandle(earlier);
    else if (error != ERROR_FILE_NOT_FOUND)
        RaiseFileError(Name, TFileMode::Replace, SystemErrorText(error));

    for (int attempt = 1; !File; ++attempt) {
        std::wstring path = ToWindowsText(ReplacementName(Name));
        HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            File.reset(file);
            Replacement = std::move(path);
        } else if (GetLastError() != ERROR_FILE_EXISTS || attempt == ReplacementAttempts) {
            RaiseFileError(Name, TFileMode::Replace, SystemErrorText(GetLastError()));
        }
    }
}

void TFileStream::THandle::PutInPlace() {
    if (!FlushFileBuffers(File.get()) || !CloseHandle(File.release()))
        RaiseWriteError(GetLastError());
    // Replacing keeps the earlier file's attributes and security, as writing into it would.
    const std::wstring target = ToWindowsText(Name);
    if (ReplacesEarlier && ReplaceFileW(target.c_str(), Replacement.c_str(), nullptr, 0, nullptr, nullptr)) {
        Replacement.clear();
        return;
    }
    // Replacing can fail after the earlier file has been moved aside, and then its name is free for the new one.
    const DWORD error = GetLastError();
    if (ReplacesEarlier && FileExists(Name))
        RaiseFileError(Name, TFileMode::Replace, SystemErrorText(error));
    if (!MoveFileExW(Replacement.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        RaiseFileError(Name, TFileMode::Replace, SystemErrorText(GetLastError()));
    Replacement.clear();
}

TFileStream::TFileStream(std::u16string_view name, TFileMode mode) : Handle(std::make_unique<THandle>()) {
    Handle->Name = name;
    if (!IsValidFileName(name))
        RaiseFileError(name, mode, SystemErrorText(ERROR_INVALID_NAME));
    if (mode == TFileMode::Replace)
        Handle->OpenReplacement();
    else
        Handle->Open(mode);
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
        if (!WriteFile(Handle->File.get(), bytes.data(), TransferSize(bytes.size()), &count, nullptr))
            Handle->RaiseWriteError(GetLastError());
        if (count == 0)
            Handle->RaiseWriteError(ERROR_WRITE_FAULT);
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
    if (!Handle->Replacement.empty())
        Handle->PutInPlace();
    else if (Handle->File && !CloseHandle(Handle->File.release()))
        Handle->RaiseWriteError(GetLastError());
}

bool FileExists(std::u16string_view name) {
    if (!IsValidFileName(name))
        return false;
    const DWORD attributes = GetFileAttributesW(ToWindowsText(name).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

} // namespace folvanex
