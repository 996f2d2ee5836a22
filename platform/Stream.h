#pragma once

#include "platform/Bytes.h"

#include <optional>

namespace folvanex {

/// A sequence of bytes with a position, which may lie beyond the end.
class TStream {
public:
    virtual ~TStream() = default;

    /// Reads as much of `buffer` as there is and returns the count.
    virtual size_t Read(TWritableSpan buffer) = 0;
    /// Writes all of `bytes` or raises.
    virtual void Write(TByteSpan bytes) = 0;
    virtual uint64_t GetSize() const = 0;
    virtual uint64_t GetPosition() const = 0;
    virtual void SetPosition(uint64_t position) = 0;
    /// The whole content, if it is in memory.
    virtual std::optional<TByteSpan> GetMemory() const { return std::nullopt; }

    uint64_t Remaining() const;
    /// Fills `buffer` or raises EReadError.
    void ReadBuffer(TWritableSpan buffer);
    /// Reads exactly `count` bytes. Raises EReadError, before allocating, if there are fewer.
    TBytes ReadBytes(uint64_t count);
};

/// A read-only stream over bytes that it does not own.
class TSpanStream : public TStream {
public:
    explicit TSpanStream(TByteSpan data) : Data(data) {}

    size_t Read(TWritableSpan buffer) override;
    void Write(TByteSpan bytes) override;
    uint64_t GetSize() const override { return Data.size(); }
    uint64_t GetPosition() const override { return Position; }
    void SetPosition(uint64_t position) override { Position = position; }
    std::optional<TByteSpan> GetMemory() const override { return Data; }

private:
    TByteSpan Data;
    uint64_t Position = 0;
};

/// A stream that owns its bytes and grows as it is written.
class TMemoryStream : public TStream {
public:
    TMemoryStream() = default;
    explicit TMemoryStream(TBytes data) : Data(std::move(data)) {}

    size_t Read(TWritableSpan buffer) override;
    void Write(TByteSpan bytes) override;
    uint64_t GetSize() const override { return Data.size(); }
    uint64_t GetPosition() const override { return Position; }
    void SetPosition(uint64_t position) override { Position = position; }
    std::optional<TByteSpan> GetMemory() const override { return Data; }

    TByteSpan Bytes() const { return Data; }
    /// Hands the content over and leaves the stream empty.
    TBytes TakeBytes();

private:
    TBytes Data;
    uint64_t Position = 0;
};

/// The bytes from a stream's position to its end, for a decoder to work on; the stream is left at its end. They are
/// copied only if the stream is not in memory, so the stream must stay alive and unchanged meanwhile.
class TStreamContents {
public:
    explicit TStreamContents(TStream& stream);
    TStreamContents(const TStreamContents&) = delete;
    TStreamContents& operator=(const TStreamContents&) = delete;

    TByteSpan Bytes() const { return View; }

private:
    TBytes Copy;
    TByteSpan View;
};

} // namespace folvanex
