#pragma once

#include "engine/Folvane.h"
#include "tests/support/Support.h"

namespace folvanex {

/// The document's PDF file.
std::string PDFOf(TFolvane& engine);

/// An object of a PDF file, from behind its first line up to "endobj", with a line feed for each CR or CR LF.
std::string ObjectOf(std::string_view pdf, int number);

/// The uncompressed content stream of a page, with line feeds for its carriage returns.
std::string ContentOf(TFolvane& engine, int page);

TBytes Inflate(TByteSpan compressed);

/// A new page that an image resource fills.
void AddPageForImage(TFolvane& engine, int resource);

/// Imports an image with the engine's settings, and returns what the engine made of it.
const TPDFImageRes& Import(TFolvane& engine, TByteSpan file);

/// The message with which a new engine refuses an image, or "no error". Also checks that it added nothing.
std::string ImportError(TByteSpan file);

} // namespace folvanex
