#pragma once

#include "platform/Stream.h"

#include <memory>
#include <string>

namespace folvanex {

// Files are opened by their wide names as given: converting a name to the 8-bit code page could name another file.
// A name with an embedded zero character, which the system would cut short, names no file.

class EFOpenError : public EStreamError {
public:
    EFOpenError(std::u16string_view name, std::string_view reason);
};

class EFCreateError : public EStreamError {
public:
    EFCreateError(std::u16string_view name, std::string_view reason);
};

enum class TFileMode : uint8_t {
    Read,   ///< An existing file; others may read it meanwhile, but not write.
    Create, ///< A new file, or an existing one emptied.
};

class TFileStream : public TStream {
public:
    /// Raises EFOpenError or EFCreateError.
    TFileStream(std::u16string_view name, TFileMode mode);
    ~TFileStream() override;

    size_t Read(TWritableSpan buffer) override;
    void Write(TByteSpan bytes) override;
    uint64_t GetSize() const override;
    uint64_t GetPosition() const override;
    void SetPosition(uint64_t position) override;

    /// Raises EWriteError if the system reports a failure only now. Every writer must end with it.
    void Close();

private:
    struct THandle;
    std::unique_ptr<THandle> Handle;
};

/// False for a folder.
bool FileExists(std::u16string_view name);

TBytes ReadWholeFile(std::u16string_view name);

// For the two implementations of TFileStream.
bool IsValidFileName(std::u16string_view name);
[[noreturn]] void RaiseFileError(std::u16string_view name, TFileMode mode, std::string_view reason);

} // namespace folvanex
