#pragma once

#include "platform/ByteReader.h"
#include "platform/Stream.h"

namespace folvanex {

/// A memory stream that knows the byte order of its TIFF-structured content.
class TBEMemoryStream : public TMemoryStream {
public:
    using TMemoryStream::TMemoryStream;

    // These never raise: a byte beyond the end counts as 0.
    uint16_t ReadWord();
    uint32_t ReadLongWord();

    /// A bounded reader over the whole content, in the stream's byte order.
    TByteReader Reader() const { return TByteReader(Bytes(), GetByteOrder()); }

    bool BigEndian = false;

private:
    TByteOrder GetByteOrder() const { return BigEndian ? TByteOrder::BigEndian : TByteOrder::LittleEndian; }
};

} // namespace folvanex
