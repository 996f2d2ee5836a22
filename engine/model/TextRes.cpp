/*
 * Turns written text into lines and, on demand, lines into positioned runs. AddText splits its
 * input and stamps each line with the attributes of that moment. One line in a standard font sets
 * HasStandardFont for good, and from then on the text stays left-aligned and is joined rather than
 * wrapped. Layout replaces the runs, so GetRuns shows the result of the latest call, including one
 * made through BlockWidth or BlockHeight.
 */
#include "engine/model/TextRes.h"

#include "engine/text/TextLayout.h"

#include <algorithm>

namespace folvanex {
namespace {

bool IsLineEnd(char byte) {
    return byte == '\r' || byte == '\n';
}

/// Most texts are one line. A loop without an early exit, over a flag that is a byte rather than a bool, is one that
/// the compiler vectorises, and tells that many bytes at a time.
bool HasLineEnd(std::string_view text) {
    uint8_t found = 0;
    for (const char byte : text)
        found |= IsLineEnd(byte);
    return found;
}

// Gives at least one piece, and a closing line end gives an empty last one: "a\r\nb\n" becomes
// "a", "b" and "". The pieces point into `text`.
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    if (!HasLineEnd(text)) {
        lines.push_back(text);
        return lines;
    }
    while (true) {
        const auto lineEnd = std::ranges::find_if(text, IsLineEnd);
        lines.emplace_back(text.begin(), lineEnd);
        text.remove_prefix(lines.back().size());
        if (text.empty())
            return lines;
        text.remove_prefix(text.starts_with("\r\n") ? 2 : 1);
    }
}

} // namespace

void TPDFTextRes::AddText(const TTextAttributes& attributes, std::string_view text, std::string_view link, bool border,
                          bool append) {
    const bool isTrueType = IsTrueType(attributes.Font);
    TTextLine line(attributes);
    line.Underline = attributes.Underline && isTrueType;
    line.Link = isTrueType ? link : "";
    line.Border = border;
    line.Append = append;
    line.OnlyEndsLineBefore = append && !Lines.empty() && !text.empty() && IsLineEnd(text.front());

    for (const std::string_view piece : SplitLines(text)) {
        // Must be worked out before the line is added, as it looks at the line before. Three lines
        // written in one call with one link add 1 to LinkCount, not 3.
        const bool beginsLink = !line.Link.empty() && (Lines.empty() || Lines.back().Link != line.Link);
        Lines.push_back(line);
        LinkCount += beginsLink;
        HasStandardFont |= !isTrueType;
        Lines.back().Text = piece;
        // Each line after a line end begins an output line of its own.
        line.Append = false;
        line.OnlyEndsLineBefore = false;
    }
    if (!isTrueType && !text.empty())
        Align = taLeft;
}

void TPDFTextRes::SetAlign(TxTextAlign value) {
    Align = HasStandardFont ? taLeft : value;
}

void TPDFTextRes::AddCharactersTo(TCharacterSet& characters) const {
    for (const TTextLine& line : Lines) {
        // Unsigned bytes, so that codes above 127 do not become negative indexes.
        for (const uint8_t code : AsBytes(line.Text))
            characters[code] = true;
    }
}

TTextBlock TPDFTextRes::Layout(const TFontList& fonts, double scale) {
    Runs = HasStandardFont ? JoinLines(Lines) : WrapLines(Lines, fonts);
    TTextBlock block = PositionRuns(Runs, scale);
    // A text without lines counts as unmeasured too, which makes BlockWidth return -1.
    block.AllTrueType = !HasStandardFont && !Lines.empty();
    return block;
}

double TPDFTextRes::BlockWidth(const TFontList& fonts) {
    const TTextBlock block = Layout(fonts, 100);
    return block.AllTrueType ? block.Width : -1;
}

TTextLine TPDFTextRes::LineOrBlank(const std::vector<TTextLine>& lines, int number) const {
    return number >= 1 && number <= std::ssize(lines) ? lines[number - 1] : TTextLine(*this);
}

} // namespace folvanex
