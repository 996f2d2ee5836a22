#pragma once

#include "platform/Bitmap.h"

namespace folvanex {

// Device-independent bitmaps: packed (information header, colour table, rows) or as a BMP file, which puts a file
// header in front.

/// In pixels per metre; 0 is unknown.
struct TPelsPerMeter {
    int32_t X = 0;
    int32_t Y = 0;
};

struct TDecodedDIB {
    /// Pictures of 16 and 32 bits arrive as pf24bit.
    TBitmap Bitmap;
    TPelsPerMeter Resolution;
};

// These raise EInvalidGraphic for an unknown kind and for data too short for their header.
TDecodedDIB DecodeBMP(TByteSpan file);
TDecodedDIB DecodePackedDIB(TByteSpan block);

TBytes EncodeBMP(const TBitmap& bitmap, TPelsPerMeter resolution);
TBytes EncodePackedDIB(const TBitmap& bitmap);

/// The 40-byte information header and the colour table that describe the bitmap's rows, taken bottom row first.
TBytes EncodeDIBInfo(const TBitmap& bitmap, TPelsPerMeter resolution = {});

} // namespace folvanex
