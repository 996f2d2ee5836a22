#pragma once

#include "tests/support/Documents.h"
#include "tests/support/posix/Tools.h"

#include <map>

namespace folvanex {

/// Poppler extracts every 1-bit image as black and white, whatever its palette.
enum class TPDFReader : uint8_t { Poppler, MuPDF };

/// Whether qpdf finds nothing to complain about.
testing::AssertionResult PassesQPDF(std::string_view pdf);
/// Whether MuPDF draws every page without a warning.
testing::AssertionResult PassesMuPDF(std::string_view pdf);

/// A rectangle in points, measured from the bottom-left corner of the page.
struct TPageBox {
    double Left;
    double Bottom;
    double Right;
    double Top;
};

struct TLinkRectangle {
    std::string URL;
    TPageBox Box;
};

/// The link annotations of a PDF file as we write them, in file order.
std::vector<TLinkRectangle> LinkRectangles(std::string_view pdf);

/// Where Poppler finds each word of the first page of an A4 file.
std::multimap<std::string, TPageBox> WordBoxes(const TTempFolder& folder, const std::string& file);

/// Imports an image with the engine's settings, saves a document that shows nothing else, and returns the pixels that
/// an independent reader finds in that PDF.
TBitmap PixelsInPDF(TFolvane& engine, TByteSpan file, TPDFReader reader = TPDFReader::MuPDF);

/// The same with a new engine.
TBitmap PixelsInPDF(TByteSpan file);

} // namespace folvanex
