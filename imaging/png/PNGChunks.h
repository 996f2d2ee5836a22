#pragma once

#include "imaging/twPNGImage_7.h"

namespace folvanex {

/// A PNG file whose chunks have been checked and read, and whose pixels are still compressed.
struct TPNGFile {
    /// Its alpha mask, if it has one, is still empty.
    TPNGInfo Info;
    // Both stay 0 in a file without a header.
    uint32_t Width = 0;
    uint32_t Height = 0;
    /// The colours of the decoded pixels' values.
    TColorTable Palette{};
    /// The pieces of the zlib stream, which lie in the file's bytes.
    std::vector<TByteSpan> ImageData;
};

TPNGFile ReadPNGChunks(TByteSpan bytes);

/// The value that a sample of up to 8 bits is multiplied by in the bitmap: 2-bit greys are spread over 16 levels.
constexpr int SampleScaleOf(const TPNGHeader& header) {
    return header.ColorType == TPNGColorType::Gray && header.BitDepth == 2 ? 5 : 1;
}

} // namespace folvanex
