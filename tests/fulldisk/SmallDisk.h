#pragma once

#include "tests/support/Support.h"

#include <cstdlib>

namespace folvanex {

inline std::filesystem::path FolderFromEnvironment(const char* variable) {
    const char* folder = std::getenv(variable);
    return folder ? folder : "";
}

/// The folder of an empty file system of 64 KB, where on-small-disk runs the program; empty without it.
inline std::filesystem::path SmallDisk() {
    return FolderFromEnvironment("SMALL_DISK");
}

/// A folder where nothing new can be created, holding earlier.pdf, which may be written. on-small-disk makes it, and
/// runs the program without the privileges that would ignore the folder's permissions. Empty without it.
inline std::filesystem::path LockedFolder() {
    return FolderFromEnvironment("LOCKED_FOLDER");
}

/// About 270 KB, more than the small disk holds.
inline TBytes LargePicture() {
    TBitmap picture = TestPicture(pf24bit, 300, 300);
    return Save(picture);
}

} // namespace folvanex
