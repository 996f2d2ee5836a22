#pragma once

#include "engine/model/ImageRes.h"
#include "engine/pdf/Output.h"

namespace folvanex {

/// The name by which a page refers to an image resource.
std::string ImageResourceName(int resourceNumber);

int ImageObjectCount(const TPDFImageRes& image);

/// Writes the image's XObject and, if it is indexed, its colour space and palette. `out` borrows the image's data.
void WriteImageObjects(TPDFOutput& out, const TPDFImageRes& image);

} // namespace folvanex
