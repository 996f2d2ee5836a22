#pragma once

#include "engine/images/ImageSettings.h"
#include "engine/model/ImageRes.h"
#include "imaging/bmpimage_7.h"

namespace folvanex {

class TJPEGImageExtra;
class TTIFImage;

/// Decides which of the four compression settings applies to a bitmap.
enum class TColorClass : uint8_t { BlackAndWhite, Gray, Indexed, RGB };

TColorClass ColorClassOf(const TBitmap& bitmap);

/// The encoding that a bitmap gets: its class's setting where that can hold it, and cfZIP otherwise.
TxCompressFormat FilterFor(const TBitmap& bitmap, const TImageSettings& settings);

/// Fills the image's data, its palette and their description, but not its size or resolution.
void EncodeBitmap(TBMPImage bitmap, const TImageSettings& settings, TPDFImageRes& image);

// Whether a file's coded data go into the PDF as they are.
bool MayPassThrough(const TJPEGImageExtra& jpeg, const TImageSettings& settings);
bool MayPassThrough(const TTIFImage& tiff, const TImageSettings& settings);

// These put a picture's JPEG bytes or Group 4 strip into the image, and describe them.
void TakeCodedData(TJPEGImageExtra& jpeg, TPDFImageRes& image);
void TakeCodedData(const TTIFImage& tiff, TPDFImageRes& image);

} // namespace folvanex
