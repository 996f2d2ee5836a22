#pragma once

#include "imaging/PSDImage_7.h"

namespace folvanex {

/// Delivers the rows of one channel of a composite image. With one for each channel, a picture can be put together row
/// by row although the file stores whole planes. Damaged data raise EInvalidGraphic.
class TPSDChannel {
public:
    /// The first `count` channels of the data at `in`. Refuses data that are plainly too short for them.
    static std::vector<TPSDChannel> Open(TByteReader in, const TPSDHeader& header, int count);

    /// A byte for each sample, or for eight at depth 1. It stays valid until the next call.
    TByteSpan NextRow();

private:
    /// Takes its share of both readers.
    TPSDChannel(const TPSDHeader& header, TByteReader& packedSizes, TByteReader& data);

    TByteSpan UnpackRow();
    TByteSpan ReadHighBytes();

    bool IsPacked;
    bool HasWideSamples;
    size_t StoredRowSize;
    TByteReader PackedSizes;
    TByteReader Data{TByteSpan()};
    TBytes Row;
};

} // namespace folvanex
