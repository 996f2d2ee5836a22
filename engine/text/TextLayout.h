#pragma once

#include "engine/model/TextRes.h"

#include <span>

namespace folvanex {

/// In thousandths of an em.
uint64_t TextWidth(std::string_view text, const TqlFont& font);

struct TLineBreak {
    /// The index behind the piece's last character.
    size_t End = 0;
    /// False if a word had to be cut, or if the piece's one character is wider than the width.
    bool BreakFound = true;
    /// Whether the break falls at spaces that begin the piece, which then holds nothing.
    bool AtLeadingSpaces = false;
};

/// Finds the piece of `text` that begins at index `start` and fits `maxWidth` thousandths of an em; a width of 0 or
/// less takes all the rest. The piece ends before the last space that fits, and its spaces there are left out; when
/// only spaces come before that space, the piece is empty. Only a word wider than the whole width is cut, before the
/// character that overflows; such a piece holds at least one character, which alone may be too wide.
TLineBreak FindLineBreak(std::string_view text, const TqlFont& font, size_t start, double maxWidth);

/// Leaves a text of nothing but spaces as it is.
void TrimTrailingSpaces(TTextLine& run);

/// The runs of lines that are all in TrueType fonts, each with its unscaled width.
std::vector<TTextLine> WrapLines(std::span<const TTextLine> lines, const TFontList& fonts);

/// The runs of lines that cannot be measured: one for each, with appended lines merged into the run before them.
std::vector<TTextLine> JoinLines(std::span<const TTextLine> lines);

/// Gives the runs their places, and magnifies all lengths by `scale` percent.
TTextBlock PositionRuns(std::span<TTextLine> runs, double scale);

} // namespace folvanex
