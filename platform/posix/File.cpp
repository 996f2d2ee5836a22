#include "platform/File.h"

#include "platform/CodePage.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace folvanex {

struct TFileStream::THandle {
    int Descriptor = -1;

    ~THandle() { Close(); }
    bool Close() { return Descriptor < 0 || close(std::exchange(Descriptor, -1)) == 0; }
};

TFileStream::TFileStream(std::u16string_view name, TFileMode mode) : Handle(std::make_unique<THandle>()) {
    if (!IsValidFileName(name))
        RaiseFileError(name, mode, std::generic_category().message(EINVAL));
    const int access = mode == TFileMode::Create ? O_RDWR | O_CREAT | O_TRUNC : O_RDONLY;
    Handle->Descriptor = open(ToUTF8(name).c_str(), access | O_CLOEXEC, 0666);
    if (Handle->Descriptor < 0)
        RaiseFileError(name, mode, std::generic_category().message(errno));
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
            throw EWriteError();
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
    if (!Handle->Close())
        throw EWriteError();
}

bool FileExists(std::u16string_view name) {
    struct stat status {};
    return IsValidFileName(name) && stat(ToUTF8(name).c_str(), &status) == 0 && !S_ISDIR(status.st_mode);
}

} // namespace folvanex
