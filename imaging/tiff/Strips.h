#pragma once

#include "imaging/TIFImage_7.h"

#include <functional>

namespace folvanex {

/// The rows of a page that one strip holds.
struct TRowRange {
    uint32_t First = 0;
    uint32_t Count = 0;
};

/// Undoes the coding of a supported page's strips, whatever their samples mean.
class TStripDecoder {
public:
    /// Refuses strips that cannot hold their rows, so that the caller need not allocate a bitmap to find that out.
    explicit TStripDecoder(const TTIFFPage& page);

    /// Calls `take` with the number and the samples of each row, from the top.
    void ForEachRow(const std::function<void(int y, TByteSpan samples)>& take);

private:
    TRowRange RowsOf(size_t strip) const;
    void CheckUncompressed(const TStrip& strip, uint64_t size) const;
    TByteSpan InFillOrder(TByteSpan stored);
    TByteSpan Expand(TByteSpan coded, size_t size);
    void UndoPredictor();

    const TTIFFPage& Page;
    const uint64_t RowSize;
    TBytes Reversed;
    TBytes Expanded;
};

} // namespace folvanex
