#pragma once

#include "tests/support/Support.h"

#include <cstdlib>

namespace folvanex {

/// The folder of an empty file system of 64 KB, where on-small-disk runs the program; empty without it.
inline std::filesystem::path SmallDisk() {
    const char* folder = std::getenv("SMALL_DISK");
    return folder ? folder : "";
}

/// About 270 KB, more than the small disk holds.
inline TBytes LargePicture() {
    TBitmap picture = TestPicture(pf24bit, 300, 300);
    return Save(picture);
}

} // namespace folvanex
