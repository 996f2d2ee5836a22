#pragma once

#include "engine/model/Document.h"
#include "engine/pdf/Output.h"

namespace folvanex {

/// Writes the information dictionary, dated now.
void WriteInformation(TPDFOutput& out, int number, const TPDFDocument& document);

} // namespace folvanex
