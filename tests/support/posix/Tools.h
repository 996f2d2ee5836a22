#pragma once

#include "tests/support/Support.h"

namespace folvanex {

// Independent programs write our inputs and judge our outputs. One that is missing or fails raises, which fails the
// test.

/// Runs a shell command in `folder` and returns its standard output.
std::string RunTool(const TTempFolder& folder, const std::string& command);

/// Runs a shell command that reads the file "in" and writes the file "out".
TBytes Convert(TByteSpan input, const std::string& command);

/// A PPM file, which every tool reads.
TBytes ToPPM(const TBitmap& bitmap);

/// The picture in an 8-bit binary PPM file.
TBitmap FromPPM(TByteSpan file);

/// The colours that ImageMagick finds in the first picture of a file, transparency ignored. `format` is for example
/// "png".
TBitmap ReferencePixels(TByteSpan file, const std::string& format);

} // namespace folvanex
