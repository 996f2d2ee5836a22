#pragma once

#include "platform/Bytes.h"

#include <memory>

struct z_stream_s;

namespace folvanex {

/// Carries zlib's own message.
class EZlibError : public Exception {
public:
    using Exception::Exception;
};

/// Compresses into the zlib format (RFC 1950) at the default level. One object can make any number of streams, which
/// is much cheaper than a new one for each.
class TDeflater {
public:
    TDeflater();
    ~TDeflater();

    void Write(TByteSpan bytes);
    /// Ends the stream and returns it; the next Write begins another.
    TBytes Finish();

private:
    void Pump(int flush);

    std::unique_ptr<z_stream_s> State;
    /// Kept in blocks, because one growing buffer would need up to three times the room while it moves.
    std::vector<TBytes> Output;
};

TBytes Deflate(TByteSpan bytes);

/// Decompresses a zlib stream whose bytes it does not own, no further than it is asked to.
class TInflater {
public:
    explicit TInflater(TByteSpan compressed);
    ~TInflater();

    /// Hands over the next piece of a stream that is stored in several, once Read has run short.
    void Feed(TByteSpan compressed);
    /// Returns the count delivered, which is less than asked for only where the stream ends or is cut short.
    size_t Read(TWritableSpan buffer);

private:
    std::unique_ptr<z_stream_s> State;
};

/// Continues a CRC-32 (ISO 3309), which starts as 0.
uint32_t UpdateCRC(uint32_t crc, TByteSpan bytes);

} // namespace folvanex
