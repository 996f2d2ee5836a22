#include "engine/text/TextLayout.h"

#include <algorithm>

namespace folvanex {
namespace {

constexpr size_t NotFound = std::string_view::npos;

bool HasText(std::string_view text) {
    return text.find_first_not_of(' ') != NotFound;
}

/// The index behind the characters from `start` on that fit within `maxWidth` together; an exact fit fits.
size_t FittingEnd(std::string_view text, const TqlFont& font, size_t start, double maxWidth) {
    // Summed as an integer, which is exact, so that no addition of reals lies on the path from one character to the
    // next; only the comparison converts.
    int64_t width = 0;
    size_t end = start;
    while (end < text.size()) {
        width += font.GetCharWidth(static_cast<uint8_t>(text[end]));
        if (static_cast<double>(width) > maxWidth)
            break;
        ++end;
    }
    return end;
}

/// Cuts lines into runs, and follows how far the current output line has been filled.
class TLineWrapper {
public:
    explicit TLineWrapper(const TFontList& fonts) : Fonts(fonts) {}

    void Add(const TTextLine& line) {
        if (!line.Append || Last == TLastOutputLine::None) {
            EndOutputLine(false);
            Begin(line, 0, false);
        } else if (Last == TLastOutputLine::EndedAtBreak) {
            Resume(line);
        } else if (Last == TLastOutputLine::SpacesAtBreak) {
            TakePlaceOfSpaces(line);
        } else {
            Continue(line);
        }
    }

    std::vector<TTextLine> Finish() {
        EndOutputLine(false);
        return std::move(Runs);
    }

private:
    /// What a line written in append mode finds before it.
    enum class TLastOutputLine {
        None,
        /// An output line that the appended line continues, even while it is empty.
        Open,
        /// An output line that ended at a break; the appended line begins the next one, and the spaces that begin it
        /// fall at that break.
        EndedAtBreak,
        /// An output line of nothing but spaces, at which a break fell; the appended line takes their place, and the
        /// spaces that begin it fall at that break too.
        SpacesAtBreak,
    };

    const TqlFont& FontOf(const TTextLine& line) const { return Fonts.FindFont(line.Font)->Font; }

    /// Puts as much of the line as fits behind the open output line, and the rest on output lines of its own.
    void Continue(const TTextLine& line) {
        // With nothing on the output line yet, the line is laid out as if it began it.
        if (Filled == 0)
            return Begin(line, 0, true);
        if (line.MaxWidth > 0 && line.MaxWidth * 1000 <= Filled)
            return BreakBefore(line);
        const TLineBreak piece = NextPiece(line, 0);
        // A first word that does not fit behind the text before it begins a new output line instead, and so do the
        // spaces before a word when none of them fits or the word does not fit behind them.
        if (!piece.BreakFound || piece.AtLeadingSpaces)
            return BreakBefore(line);
        AddPieces(line, 0, piece, true);
    }

    /// Ends the output line at a break before the line, unless the output line holds nothing but spaces: those then
    /// fall at the break, and the line takes their place.
    void BreakBefore(const TTextLine& line) {
        if (!OutputLineHasText()) {
            Last = TLastOutputLine::SpacesAtBreak;
            return TakePlaceOfSpaces(line);
        }
        EndOutputLine(true);
        Resume(line);
    }

    /// Begins the output line of nothing but spaces anew at the line's first character that is not a space, if it has
    /// one.
    void TakePlaceOfSpaces(const TTextLine& line) {
        if (const size_t word = line.Text.find_first_not_of(' '); word != NotFound) {
            ClearOutputLine();
            Begin(line, word, true);
        }
    }

    /// Begins the next output line at the line's first character that is not a space, if it has one.
    void Resume(const TTextLine& line) {
        Last = TLastOutputLine::EndedAtBreak;
        if (const size_t word = line.Text.find_first_not_of(' '); word != NotFound)
            Begin(line, word, false);
    }

    /// Puts the line from `start` on at the beginning of an output line. The spaces there are kept where they fit
    /// together with the word after them; otherwise the break falls at them and the word begins the output line. A line
    /// of nothing but spaces keeps those that fit.
    void Begin(const TTextLine& line, size_t start, bool append) {
        TLineBreak piece = NextPiece(line, start);
        if (piece.AtLeadingSpaces) {
            const size_t word = line.Text.find_first_not_of(' ', start);
            if (word == NotFound) {
                // They make no output line of their own: a line appended to this one takes their place.
                AddRun(line, start, FittingEnd(line.Text, FontOf(line), start, Room(line)), append);
                Last = TLastOutputLine::SpacesAtBreak;
                return;
            }
            piece = NextPiece(line, start = word);
        }
        AddPieces(line, start, piece, append);
    }

    /// Adds the piece of the line that begins at `start`, then the rest of the line on output lines of its own.
    void AddPieces(const TTextLine& line, size_t start, TLineBreak piece, bool append) {
        AddRun(line, start, piece.End, append);
        Last = TLastOutputLine::Open;
        while (piece.End < line.Text.size()) {
            EndOutputLine(true);
            start = line.Text.find_first_not_of(' ', piece.End);
            // Spaces that do not fit end the output line, and make none of their own.
            if (start == NotFound) {
                Last = TLastOutputLine::EndedAtBreak;
                return;
            }
            piece = NextPiece(line, start);
            AddRun(line, start, piece.End, false);
        }
    }

    /// The room left on the output line, in thousandths of an em of the line's font; 0 or less for no limit.
    double Room(const TTextLine& line) const { return line.Size > 0 ? (line.MaxWidth * 1000 - Filled) / line.Size : 0; }

    /// The piece of the line from `start` on that fits the room left on the output line.
    TLineBreak NextPiece(const TTextLine& line, size_t start) const {
        return FindLineBreak(line.Text, FontOf(line), start, Room(line));
    }

    /// Returns the run's width in thousandths of a point.
    double Measure(TTextLine& run) const {
        const double width = static_cast<double>(TextWidth(run.Text, FontOf(run))) * run.Size;
        run.Width = width / 1000;
        return width;
    }

    void AddRun(const TTextLine& line, size_t start, size_t end, bool append) {
        // Copying the whole line for each run would take quadratic time for a long paragraph.
        TTextLine& run = Runs.emplace_back(static_cast<const TTextAttributes&>(line));
        run.Text.assign(line.Text, start, end - start);
        run.Link = line.Link;
        run.Border = line.Border;
        run.Append = append;
        Filled += Measure(run);
    }

    /// Drops the spaces that end the output line, unless it holds nothing else. At a break they are dropped from
    /// every run that ends in them; elsewhere only from the last run, as a line that ends in spaces loses them.
    void EndOutputLine(bool atBreak) {
        Filled = 0;
        if (Runs.empty())
            return;
        if (atBreak)
            DropSpacesBeforeBreak();
        if (!Runs.back().Text.ends_with(' '))
            return;
        TrimTrailingSpaces(Runs.back());
        Measure(Runs.back());
    }

    /// The first run of the output line that is being filled: the last one that does not continue another.
    std::vector<TTextLine>::iterator OutputLineBegin() {
        return std::prev(std::ranges::find(Runs.rbegin(), Runs.rend(), false, &TTextLine::Append).base());
    }

    bool OutputLineHasText() {
        return std::any_of(OutputLineBegin(), Runs.end(), [](const TTextLine& run) { return HasText(run.Text); });
    }

    /// Leaves the output line the empty run that begins it.
    void ClearOutputLine() {
        const auto first = OutputLineBegin();
        Runs.erase(std::next(first), Runs.end());
        first->Text.clear();
        first->Width = 0;
        Filled = 0;
    }

    /// Trims the output line's last run that holds more than spaces, and removes the runs of spaces behind it.
    void DropSpacesBeforeBreak() {
        const auto end = std::make_reverse_iterator(OutputLineBegin());
        const auto text = std::find_if(Runs.rbegin(), end, [](const TTextLine& run) { return HasText(run.Text); });
        if (text == end)
            return;
        if (text->Text.ends_with(' ')) {
            TrimTrailingSpaces(*text);
            Measure(*text);
        }
        // Empty runs hold no spaces, and stay.
        Runs.erase(std::remove_if(text.base(), Runs.end(), [](const TTextLine& run) { return !run.Text.empty(); }),
                   Runs.end());
    }

    const TFontList& Fonts;
    std::vector<TTextLine> Runs;
    TLastOutputLine Last = TLastOutputLine::None;
    /// In thousandths of a point, a whole number, so that a piece that exactly fills the room left is found to fit.
    double Filled = 0;
};

/// The first run and those that continue its output line.
std::span<TTextLine> FirstOutputLine(std::span<TTextLine> runs) {
    return {runs.begin(), std::ranges::find(runs.subspan(1), false, &TTextLine::Append)};
}

/// Puts the runs side by side and returns their unscaled width.
double PlaceOutputLine(std::span<TTextLine> line, double baseline, double factor) {
    double width = 0;
    for (TTextLine& run : line) {
        run.X = width * factor;
        width += run.Width;
    }
    for (TTextLine& run : line) {
        run.Width *= factor;
        run.LineWidth = width * factor;
        run.Y = baseline * factor;
    }
    return width;
}

} // namespace

uint64_t TextWidth(std::string_view text, const TqlFont& font) {
    uint64_t width = 0;
    for (const char character : text)
        width += font.GetCharWidth(static_cast<uint8_t>(character));
    return width;
}

TLineBreak FindLineBreak(std::string_view text, const TqlFont& font, size_t start, double maxWidth) {
    if (maxWidth <= 0 || start >= text.size())
        return {text.size()};
    const size_t fitting = FittingEnd(text, font, start, maxWidth);
    if (fitting == text.size())
        return {fitting};

    // The spaces at a break are dropped, so the character that overflows may be the space to break at.
    const std::string_view candidates = text.substr(start, fitting - start + 1);
    const size_t lastSpace = candidates.rfind(' ');
    // Only a word wider than the whole width is cut, and such a piece holds at least one character.
    if (lastSpace == NotFound)
        return {.End = std::max(fitting, start + 1), .BreakFound = false};
    const size_t lastLetter = candidates.find_last_not_of(' ', lastSpace);
    if (lastLetter == NotFound)
        return {.End = start, .AtLeadingSpaces = true};
    return {.End = start + lastLetter + 1};
}

void TrimTrailingSpaces(TTextLine& run) {
    if (const size_t last = run.Text.find_last_not_of(' '); last != NotFound)
        run.Text.resize(last + 1);
}

std::vector<TTextLine> WrapLines(std::span<const TTextLine> lines, const TFontList& fonts) {
    TLineWrapper wrapper(fonts);
    for (const TTextLine& line : lines)
        wrapper.Add(line);
    return wrapper.Finish();
}

std::vector<TTextLine> JoinLines(std::span<const TTextLine> lines) {
    std::vector<TTextLine> runs;
    for (const TTextLine& line : lines) {
        if (line.Append && !runs.empty())
            runs.back().Text += line.Text;
        else
            runs.emplace_back(line).Append = false;
    }
    return runs;
}

TTextBlock PositionRuns(std::span<TTextLine> runs, double scale) {
    const double factor = scale / 100;
    TTextBlock block;
    double top = 0;
    int previousSize = 0;
    while (!runs.empty()) {
        const std::span<TTextLine> line = FirstOutputLine(runs);
        const int size = std::ranges::max_element(line, {}, &TTextLine::Size)->Size;
        if (previousSize != 0)
            top += (1 + line.front().LineSpacing / 100) * previousSize;
        block.Width = std::max(block.Width, PlaceOutputLine(line, top + size, factor) * factor);
        block.Height = line.front().Y;
        previousSize = size;
        runs = runs.subspan(line.size());
    }
    return block;
}

} // namespace folvanex
