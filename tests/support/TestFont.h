#pragma once

#include "engine/Folvane.h"

namespace folvanex {

/// A minimal TrueType file, as a list of tables that a test may alter before it calls Bytes.
///
/// Codes 32 to 126 are 500 units wide, except "W" (900) and "i" (250); the en dash and the em dash have the glyphs of
/// "W" and "i"; every other code has glyph 0, 300 units wide.
struct TTestFont {
    explicit TTestFont(std::string_view postScriptName = "Test", int unitsPerEm = 1000);

    TBytes& Table(std::string_view tag);
    TBytes Bytes() const;
    /// Returns the font number.
    int AddTo(TFolvane& engine) const;

    std::vector<std::pair<std::string, TBytes>> Tables;
};

} // namespace folvanex
