#pragma once

#include "engine/model/FontRes.h"
#include "engine/model/Page.h"

#include <string>

namespace folvanex {

/// Everything that goes into the PDF. Pages refer to resources, and texts to fonts, by number.
struct TPDFDocument {
    TObjList<TPDFPage> Pages;
    TResourceList Resources;
    TFontList Fonts;

    std::u16string Title;
    std::u16string Subject;
    std::u16string Author;
    std::u16string Keywords;
};

} // namespace folvanex
