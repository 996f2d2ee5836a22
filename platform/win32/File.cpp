#include "platform/File.h"

#include "platform/win32/File.h"

#include "platform/Clock.h"
#include "platform/CodePage.h"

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

/// The name as the system resolves it against the current folder, with backslashes only. The other calls of a save
/// need no relative name and no forward slash then, which not all of them take.
std::wstring FullPath(std::u16string_view name) {
    const std::wstring given = ToWindowsText(name);
    std::wstring full(MAX_PATH, L'\0');
    DWORD length = GetFullPathNameW(given.c_str(), MAX_PATH, full.data(), nullptr);
    if (length >= full.size()) {
        // The length needed, with the terminating zero.
        full.resize(length);
        length = GetFullPathNameW(given.c_str(), length, full.data(), nullptr);
    }
    if (length == 0 || length >= full.size())
        RaiseFileError(name, TFileMode::Replace,
                       SystemErrorText(length == 0 ? GetLastError() : ERROR_FILENAME_EXCED_RANGE));
    full.resize(length);
    return full;
}

/// Where the earlier file goes while the new one takes its place, beside the new one and as long a name.
constexpr std::u16string_view BackupExtension = u".bak";
static_assert(BackupExtension.size() == ReplacementExtension.size());

/// Another program, or another save of the same name, holds a file for moments only.
bool IsPassing(DWORD error) {
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION || error == ERROR_ACCESS_DENIED;
}

/// A read-only file also denies access, and that does not pass.
bool IsSharingViolation(DWORD error) {
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION;
}

/// Whether ReplaceFileW, failing so, leaves the new file to be moved into the target's place: the earlier file was not
/// there, or has been moved aside before the failure (another save of the same name may have done either), or the
/// file system cannot replace one file by another.
bool LeavesTheMove(DWORD error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_UNABLE_TO_MOVE_REPLACEMENT:
    case ERROR_UNABLE_TO_MOVE_REPLACEMENT_2:
    case ERROR_NOT_SUPPORTED:
    case ERROR_INVALID_FUNCTION:
    case ERROR_CALL_NOT_IMPLEMENTED: return true;
    default: return false;
    }
}

/// Calls `attempt` again, for a little over half a second at most, while it fails for a reason that `passes`. The
/// system's last error is then that of the last attempt.
template <class Attempt>
bool Retried(Attempt attempt, bool (*passes)(DWORD) = IsPassing) {
    constexpr int waits = 7;
    bool done = attempt();
    for (int wait = 0; !done && wait < waits && passes(GetLastError()); ++wait) {
        Clock().Sleep(std::chrono::milliseconds(5 << wait));
        done = attempt();
    }
    return done;
}

} // namespace

bool NeedsLongForm(std::wstring_view fullPath, size_t addition) {
    const size_t folder = fullPath.find_last_of(L'\\') + 1;
    return std::max(fullPath.size(), folder + addition) >= MAX_PATH;
}

std::wstring LongForm(std::wstring_view fullPath) {
    if (fullPath.starts_with(LR"(\\?\)") || fullPath.starts_with(LR"(\\.\)"))
        return std::wstring(fullPath);
    if (fullPath.starts_with(LR"(\\)"))
        return std::wstring(LR"(\\?\UNC\)").append(fullPath.substr(2));
    return std::wstring(LR"(\\?\)").append(fullPath);
}

TReplaceCalls& ReplaceCalls() {
    static TReplaceCalls calls;
    return calls;
}

struct TFileStream::THandle {
    TOwnedHandle<HANDLE, CloseHandle> File;
    std::u16string Name;
    /// For a replacement: Name in full, in the form that reaches it.
    std::wstring Path;
    /// The new file while it is not yet in the place of Name.
    std::wstring Replacement;
    /// Where the earlier file goes while the new one takes its place.
    std::wstring Backup;
    /// Replacement and Backup as the user may find them.
    std::u16string ReplacementShown;
    std::u16string BackupShown;
    bool ReplacesEarlier = false;

    ~THandle() {
        File.reset();
        if (!Replacement.empty())
            DeleteFileW(Replacement.c_str());
    }

    void Open(TFileMode mode, const std::wstring& path);
    void OpenReplacement();
    bool CheckEarlier();
    void PutInPlace();
    bool Replace();
    bool MoveReplacement();
    bool RestoreEarlier();
    void RemoveBackup();
    [[noreturn]] void RaiseWriteError(DWORD error) const { throw EFWriteError(Name, SystemErrorText(error)); }
    [[noreturn]] void RaiseReplaceError(DWORD error) const {
        RaiseFileError(Name, TFileMode::Replace, SystemErrorText(error));
    }
};

void TFileStream::THandle::Open(TFileMode mode, const std::wstring& path) {
    const bool create = mode != TFileMode::Read;
    HANDLE file = CreateFileW(path.c_str(), create ? GENERIC_WRITE : GENERIC_READ, create ? 0 : FILE_SHARE_READ,
                              nullptr, create ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        RaiseFileError(Name, mode, SystemErrorText(GetLastError()));
    File.reset(file);
}

/// Opening the earlier file as if to empty it gives the error that writing over it would give: for a read-only file,
/// or one that another program has open. False if there is none.
bool TFileStream::THandle::CheckEarlier() {
    HANDLE earlier = INVALID_HANDLE_VALUE;
    Retried(
        [&] {
            earlier =
                CreateFileW(Path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
            return earlier != INVALID_HANDLE_VALUE;
        },
        IsSharingViolation);
    const DWORD error = GetLastError();
    if (earlier != INVALID_HANDLE_VALUE)
        CloseHandle(earlier);
    else if (error != ERROR_FILE_NOT_FOUND)
        RaiseReplaceError(error);
    return earlier != INVALID_HANDLE_VALUE;
}

void TFileStream::THandle::OpenReplacement() {
    const std::wstring full = FullPath(Name);
    const bool longForm = NeedsLongForm(full, ReplacementNameLength);
    const auto reach = [longForm](std::u16string_view path) {
        return longForm ? LongForm(ToWindowsText(path)) : ToWindowsText(path);
    };
    Path = reach(FromWindowsText(full));
    ReplacesEarlier = CheckEarlier();

    for (int attempt = 1; !File; ++attempt) {
        const std::u16string stem = ReplacementStem(FromWindowsText(full));
        const std::u16string shown = stem + std::u16string(ReplacementExtension);
        std::wstring path = reach(shown);
        HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        const DWORD error = GetLastError();
        if (file != INVALID_HANDLE_VALUE) {
            File.reset(file);
            Replacement = std::move(path);
            ReplacementShown = shown;
            // Only the replacement's own save makes this name while the replacement exists.
            BackupShown = stem + std::u16string(BackupExtension);
            Backup = reach(BackupShown);
        } else if (error == ERROR_ACCESS_DENIED && ReplacesEarlier) {
            // The folder allows no new file, but the earlier one may be written.
            Open(TFileMode::Create, Path);
        } else if (error != ERROR_FILE_EXISTS || attempt == ReplacementAttempts) {
            RaiseReplaceError(error);
        }
    }
}

bool TFileStream::THandle::Replace() {
    // Replacing keeps the earlier file's attributes and security, as writing into it would. The earlier file goes
    // aside under a name of our own, where it can be found if the new one cannot take its place.
    return Retried([&] {
        return ReplaceCalls().Replace(Path.c_str(), Replacement.c_str(), Backup.c_str(),
                                      REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr);
    });
}

bool TFileStream::THandle::MoveReplacement() {
    return Retried([&] {
        return ReplaceCalls().Move(Replacement.c_str(), Path.c_str(),
                                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    });
}

bool TFileStream::THandle::RestoreEarlier() {
    return FileExists(FromWindowsText(Backup)) &&
           Retried([&] { return ReplaceCalls().Move(Backup.c_str(), Path.c_str(), MOVEFILE_WRITE_THROUGH); });
}

void TFileStream::THandle::RemoveBackup() {
    Retried([&] { return DeleteFileW(Backup.c_str()) || GetLastError() == ERROR_FILE_NOT_FOUND; });
}

void TFileStream::THandle::PutInPlace() {
    if (!FlushFileBuffers(File.get()) || !CloseHandle(File.release()))
        RaiseWriteError(GetLastError());
    if (ReplacesEarlier && Replace()) {
        Replacement.clear();
        RemoveBackup();
        return;
    }
    DWORD error = GetLastError();
    if (!ReplacesEarlier || LeavesTheMove(error) || !FileExists(FromWindowsText(Path))) {
        if (MoveReplacement()) {
            Replacement.clear();
            RemoveBackup();
            return;
        }
        error = GetLastError();
    }
    if (!ReplacesEarlier || FileExists(FromWindowsText(Path)) || RestoreEarlier()) {
        RemoveBackup();
        RaiseReplaceError(error);
    }
    // The earlier file has been moved aside and cannot be put back, so neither file may go.
    Replacement.clear();
    std::string reason = SystemErrorText(error) + " The new document is in \"" + ToUTF8(ReplacementShown) + "\"";
    if (FileExists(FromWindowsText(Backup)))
        reason += ", the earlier one in \"" + ToUTF8(BackupShown) + "\"";
    throw EFCreateError(Name, reason + ".");
}

TFileStream::TFileStream(std::u16string_view name, TFileMode mode) : Handle(std::make_unique<THandle>()) {
    Handle->Name = name;
    if (!IsValidFileName(name))
        RaiseFileError(name, mode, SystemErrorText(ERROR_INVALID_NAME));
    if (mode == TFileMode::Replace)
        Handle->OpenReplacement();
    else
        Handle->Open(mode, ToWindowsText(name));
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
