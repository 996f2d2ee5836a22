#pragma once

#include "imaging/Exif.h"

namespace folvanex {

// The layout of EXIF data (Exif 2.3, section 4.6; TIFF 6.0, section 2).

constexpr uint16_t TIFFMagicNumber = 42;
constexpr uint16_t ExifPointerTag = 0x8769;
constexpr uint16_t GPSPointerTag = 0x8825;

constexpr size_t ExifEntrySize = 12;
/// Values of up to this many bytes stand in their entry, in place of an offset.
constexpr size_t ExifFieldSize = 4;

} // namespace folvanex
