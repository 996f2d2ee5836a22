#pragma once

#include "engine/images/ImageSettings.h"
#include "engine/model/ImageRes.h"
#include "imaging/bmpimage_7.h"

namespace folvanex {

// An import returns a finished image and knows no document, so a failure leaves nothing behind. Besides the readers'
// own errors it raises EPDFError for an unknown format and for a picture without pixels.

/// Reads the whole stream, whose first two bytes tell the format.
std::unique_ptr<TPDFImageRes> ImportImage(TStream& stream, const TImageSettings& settings);

/// A device-independent bitmap without a file header. It counts as 72 dpi, whatever it says.
std::unique_ptr<TPDFImageRes> ImportPackedDIB(TByteSpan block, const TImageSettings& settings);

std::unique_ptr<TPDFImageRes> ImportBitmap(const TBMPImage& bitmap, const TImageSettings& settings);

[[noreturn]] void RaiseUnsupportedFormat();

/// The pages of TIFF data, and 1 for the other formats. Only the first byte tells the format.
int CountImages(TStream& stream);

} // namespace folvanex
