#pragma once

#include "tests/support/Documents.h"
#include "tests/support/posix/Tools.h"

namespace folvanex {

/// Poppler extracts every 1-bit image as black and white, whatever its palette.
enum class TPDFReader : uint8_t { Poppler, MuPDF };

/// Whether qpdf finds nothing to complain about.
testing::AssertionResult PassesQPDF(std::string_view pdf);
/// Whether MuPDF draws every page without a warning.
testing::AssertionResult PassesMuPDF(std::string_view pdf);

/// Imports an image with the engine's settings, saves a document that shows nothing else, and returns the pixels that
/// an independent reader finds in that PDF.
TBitmap PixelsInPDF(TFolvane& engine, TByteSpan file, TPDFReader reader = TPDFReader::MuPDF);

/// The same with a new engine.
TBitmap PixelsInPDF(TByteSpan file);

} // namespace folvanex
