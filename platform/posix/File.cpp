#include "platform/File.h"

#include "platform/CodePage.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace folvanex {
namespace {

std::string ErrorText(int error) {
    return std::generic_category().message(error);
}

} // namespace

struct TFileStream::THandle {
    int Descriptor = -1;
    std::u16string Name;
    /// The new file while it is not yet in the place of Name.
    std::string Replacement;

    ~THandle() {
        Close();
        if (!Replacement.empty())
            unlink(Replacement.c_str());
    }

    bool Close() { return Descriptor < 0 || close(std::exchange(Descriptor, -1)) == 0; }
    void Open(TFileMode mode);
    void OpenReplacement();
    void PutInPlace();
};

void TFileStream::THandle::Open(TFileMode mode) {
    const int access = mode == TFileMode::Create ? O_RDWR | O_CREAT | O_TRUNC : O_RDONLY;
    Descriptor = open(ToUTF8(Name).c_str(), access | O_CLOEXEC, 0666);
    if (Descriptor < 0)
        RaiseFileError(Name, mode, ErrorText(errno));
}

void TFileStream::THandle::OpenReplacement() {
    // Opening the earlier file as if to empty it gives the error that writing over it would give.
    const int earlier = open(ToUTF8(Name).c_str(), O_RDWR | O_CLOEXEC);
    if (earlier < 0 && errno != ENOENT)
        RaiseFileError(Name, TFileMode::Replace, ErrorText(errno));
    const bool hasEarlier = earlier >= 0;
    // The new file never allows more than the earlier one, not even while it is written.
    mode_t mode = 0666;
    if (hasEarlier) {
        struct stat status {};
        const bool isKnown = fstat(earlier, &status) == 0;
        const int error = errno;
        close(earlier);
        if (!isKnown)
            RaiseFileError(Name, TFileMode::Replace, ErrorText(error));
        mode = status.st_mode & 07777;
    }

    for (int attempt = 1; Descriptor < 0; ++attempt) {
        std::string path = ToUTF8(ReplacementStem(Name).append(ReplacementExtension));
        Descriptor = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (Descriptor >= 0) {
            Replacement = std::move(path);
        } else if (errno == EACCES && hasEarlier) {
            // The folder allows no new file, but the earlier one may be written.
            Open(TFileMode::Create);
        } else if (errno != EEXIST || attempt == ReplacementAttempts) {
            RaiseFileError(Name, TFileMode::Replace, ErrorText(errno));
        }
    }
    // The mask of new files has narrowed the mode; it must be the earlier file's own.
    if (!Replacement.empty() && hasEarlier && fchmod(Descriptor, mode) != 0)
        RaiseFileError(Name, TFileMode::Replace, ErrorText(errno));
}

void TFileStream::THandle::PutInPlace() {
    if (fsync(Descriptor) != 0 || !Close())
        throw EFWriteError(Name, ErrorText(errno));
    if (rename(Replacement.c_str(), ToUTF8(Name).c_str()) != 0)
        RaiseFileError(Name, TFileMode::Replace, ErrorText(errno));
    Replacement.clear();
}

TFileStream::TFileStream(std::u16string_view name, TFileMode mode) : Handle(std::make_unique<THandle>()) {
    Handle->Name = name;
    if (!IsValidFileName(name))
        RaiseFileError(name, mode, ErrorText(EINVAL));
    if (mode == TFileMode::Replace)
        Handle->OpenReplacement();
    else
        Handle->Open(mode);
}

TFileStream::~TFileStream() = default;

size_t TFileStream::Read(TWritableSpan buffer) {
    const ssize_t count = read(Handle->Descriptor, buffer.data(), buffer.size());
    if (count < 0)
        throw EReadError();
    return static_cast<size_t>(count);
}

void TFileStream::Write(TByteSpan bytes) {
    while (!bytes.empty()) {
        const ssize_t count = write(Handle->Descriptor, bytes.data(), bytes.size());
        if (count <= 0)
            throw EFWriteError(Handle->Name, ErrorText(count < 0 ? errno : EIO));
        bytes = bytes.subspan(static_cast<size_t>(count));
    }
}

uint64_t TFileStream::GetSize() const {
    struct stat status {};
    if (fstat(Handle->Descriptor, &status) != 0)
        throw EReadError();
    return status.st_size;
}

uint64_t TFileStream::GetPosition() const {
    const off_t position = lseek(Handle->Descriptor, 0, SEEK_CUR);
    if (position < 0)
        throw EReadError();
    return position;
}

void TFileStream::SetPosition(uint64_t position) {
    if (lseek(Handle->Descriptor, static_cast<off_t>(position), SEEK_SET) < 0)
        throw EReadError();
}

void TFileStream::Close() {
    if (!Handle->Replacement.empty())
        Handle->PutInPlace();
    else if (!Handle->Close())
        throw EFWriteError(Handle->Name, ErrorText(errno));
}

bool FileExists(std::u16string_view name) {
    struct stat status {};
    return IsValidFileName(name) && stat(ToUTF8(name).c_str(), &status) == 0 && !S_ISDIR(status.st_mode);
}

} // namespace folvanex
