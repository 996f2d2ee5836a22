#pragma once

#include "platform/Stream.h"

#include <limits>
#include <memory>
#include <string>
#include <string_view>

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

class EFWriteError : public EStreamError {
public:
    EFWriteError(std::u16string_view name, std::string_view reason);
};

enum class TFileMode : uint8_t {
    Read,   ///< An existing file; others may read it meanwhile, but not write.
    Create, ///< A new file, or an existing one emptied.
    /// A new file, written under another name in the same folder. Close puts it in the place of the file of the name
    /// given, in one step and only once all of it is on the disk, and the new file keeps the earlier one's access
    /// rights where the system can replace one file by another. Until then an earlier file of that name stays as it
    /// was. If Close is not reached or fails, any earlier file is in its place and nothing of the new one remains; only
    /// where the system has moved the earlier file away and can put neither back does the new one stay, under the name
    /// that the error gives. A folder that allows no new file leaves one way: an earlier file that may be written is
    /// written in place, as Create does.
    Replace,
};

class TFileStream : public TStream {
public:
    /// Raises EFOpenError or EFCreateError. To be replaced, an earlier file must be one that could be written.
    TFileStream(std::u16string_view name, TFileMode mode);
    ~TFileStream() override;

    size_t Read(TWritableSpan buffer) override;
    /// Raises EFWriteError.
    void Write(TByteSpan bytes) override;
    uint64_t GetSize() const override;
    uint64_t GetPosition() const override;
    void SetPosition(uint64_t position) override;

    /// Raises EFWriteError if the system reports a failure only now, or EFCreateError if the new file cannot take the
    /// earlier one's place. Every writer must end with it.
    void Close();

private:
    struct THandle;
    std::unique_ptr<THandle> Handle;
};

/// False for a folder.
bool FileExists(std::u16string_view name);

TBytes ReadWholeFile(std::u16string_view name);

/// What follows the last "\", "/" or ":" of a name, where Windows ends a folder or a drive: the name of the file
/// itself. On Linux, where only "/" ends a folder, what stands before it is at worst the beginning of the file's name.
std::u16string_view FilePart(std::u16string_view name);

/// The name as a file error shows it, in UTF-8: up to a zero character, where the system would end it.
std::string ShownFileName(std::u16string_view name);

// For the two implementations of TFileStream.
bool IsValidFileName(std::u16string_view name);
[[noreturn]] void RaiseFileError(std::u16string_view name, TFileMode mode, std::string_view reason);
/// The beginning of names that no file is likely to have yet, in the folder of the file `name`: ReplacementMark and a
/// 32-bit number. Each call gives another. A save names its new file so, with ReplacementExtension behind it.
std::u16string ReplacementStem(std::u16string_view name);
constexpr std::u16string_view ReplacementMark = u"~";
constexpr std::u16string_view ReplacementExtension = u".tmp";
/// The most decimal digits of a 32-bit number, one more than digits10, which counts those of which every number fits.
constexpr size_t MaxReplacementDigits = std::numeric_limits<uint32_t>::digits10 + 1;
/// The most characters that a stem and an extension as long as ReplacementExtension add to the folder.
constexpr size_t ReplacementNameLength = ReplacementMark.size() + MaxReplacementDigits + ReplacementExtension.size();
/// How many names a stream tries for the new file before it gives up.
constexpr int ReplacementAttempts = 100;

} // namespace folvanex
