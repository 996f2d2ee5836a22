#pragma once

#include "engine/model/Document.h"
#include "engine/pdf/Output.h"

namespace folvanex {

/// Builds the whole PDF 1.2 file. The result borrows the document's image data. Of the document itself only the
/// scratch numbers and the texts' runs change.
TPDFOutput AssemblePDF(TPDFDocument& document);

} // namespace folvanex
