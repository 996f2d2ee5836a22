#pragma once

#include "imaging/png/PNGFormat.h"

namespace folvanex {

enum class TFilterType : uint8_t { None, Sub, Up, Average, Paeth };

/// Ties go to `left`, then to `above`.
uint8_t PaethPredictor(uint8_t left, uint8_t above, uint8_t upperLeft);

/// Applies or undoes the filters of one run of rows: a whole picture or an interlace pass (ISO/IEC 15948, section 9).
class TRowFilter {
public:
    explicit TRowFilter(const TPNGRowSize& size);

    /// Moves down one row, and returns it for the caller to fill.
    TWritableSpan NextRow();
    /// Undoes the filter in that row, in place. Refuses an unknown type.
    void Unfilter(TFilterType type);
    /// Fills `filtered` with that row's Paeth differences.
    void ApplyPaeth(TWritableSpan filtered) const;

private:
    size_t BytesPerPixel;
    // Each begins with a pixel of zeros, which is what a filter sees to the left of the picture.
    TBytes Row;
    TBytes Above;
};

} // namespace folvanex
