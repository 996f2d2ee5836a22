#pragma once

#include "engine/Enumerations.h"
#include "engine/model/FontRes.h"
#include "platform/Color.h"

#include <string>
#include <vector>

namespace folvanex {

constexpr double NoMaxWidth = -1;

/// What a line takes over from its text at the moment it is written.
struct TTextAttributes {
    /// Helvetica.
    int Font = 5;
    /// In points.
    int Size = 10;
    TColor Color = clBlack;
    /// The extra space above a line, in percent of the size of the line before it.
    double LineSpacing = 15;
    /// The width to wrap at, in points.
    double MaxWidth = NoMaxWidth;
    // In degrees.
    double SkewX = 0;
    double SkewY = 0;
    bool Underline = false;
};

/// A line as it was written, or a run: the piece of such a line that the layout puts on one output line.
struct TTextLine : TTextAttributes {
    explicit TTextLine(const TTextAttributes& attributes) : TTextAttributes(attributes) {}

    std::string Text;
    /// The URL, in UTF-8; empty for none.
    std::string Link;
    bool Border = false;
    /// A line asks to continue the output line before it; a run does.
    bool Append = false;
    /// Marks the empty first line of an appended text that begins with a line end, behind another line: that line end
    /// only ends the output line before it, to whose height the line's empty run adds nothing.
    bool OnlyEndsLineBefore = false;

    // Only runs have these, in points at the layout's scale.
    double Width = 0;
    /// From the top of the block down to the baseline.
    double Y = 0;
    /// The width of the run's whole output line.
    double LineWidth = 0;
    /// From the start of the output line.
    double X = 0;
};

/// The size of a laid-out text, in points.
struct TTextBlock {
    /// Down to the last baseline.
    double Height = 0;
    double Width = 0;
    /// Whether the lines could be measured, which needs a TrueType font for every one of them.
    bool AllTrueType = false;
};

/// A block of text. Its own attributes are the current ones, for the lines written next.
class TPDFTextRes final : public TPDFResource, public TTextAttributes {
public:
    /// Writes one line, and one more for each CR, LF or CR LF in `text`. Only the first line continues the output line
    /// before it when `append` is set. A standard font carries no link or underline.
    void AddText(const TTextAttributes& attributes, std::string_view text, std::string_view link, bool border,
                 bool append);

    TxTextAlign GetAlign() const { return Align; }
    /// A text with a line in a standard font cannot be measured, and stays left-aligned.
    void SetAlign(TxTextAlign value);

    const std::vector<TTextLine>& GetLines() const { return Lines; }
    int LineCount() const { return static_cast<int>(Lines.size()); }
    /// Numbered from 1. Any other number gives an empty line with the current attributes.
    TTextLine GetLine(int number) const { return LineOrBlank(Lines, number); }
    /// How many written lines have a link that the line before them lacks; 0 for a text without links.
    int GetLinkCount() const { return LinkCount; }
    void AddCharactersTo(TCharacterSet& characters) const;

    /// Rebuilds the runs, magnified by `scale` percent. Where lines break does not depend on the scale.
    TTextBlock Layout(const TFontList& fonts, double scale);
    const std::vector<TTextLine>& GetRuns() const { return Runs; }
    int RunCount() const { return static_cast<int>(Runs.size()); }
    TTextLine GetRun(int number) const { return LineOrBlank(Runs, number); }

    double BlockHeight(const TFontList& fonts) { return Layout(fonts, 100).Height; }
    /// -1 if the text cannot be measured.
    double BlockWidth(const TFontList& fonts);

private:
    TTextLine LineOrBlank(const std::vector<TTextLine>& lines, int number) const;

    TxTextAlign Align = taLeft;
    std::vector<TTextLine> Lines;
    int LinkCount = 0;
    bool HasStandardFont = false;
    std::vector<TTextLine> Runs;
};

} // namespace folvanex
