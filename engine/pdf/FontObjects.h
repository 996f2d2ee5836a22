#pragma once

#include "engine/model/FontRes.h"
#include "engine/pdf/Output.h"

namespace folvanex {

/// The name by which a page refers to a font.
std::string FontResourceName(int fontNumber);

int FontObjectCount(const TPDFFontRes& font);

/// Writes the font's dictionary and, for a TrueType font, its descriptor and the file if it is embedded.
void WriteFontObjects(TPDFOutput& out, const TPDFFontRes& font);

} // namespace folvanex
