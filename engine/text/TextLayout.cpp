#include "engine/text/TextLayout.h"

#include <algorithm>
#include <utility>

namespace folvanex {
namespace {

constexpr size_t NotFound = std::string_view::npos;

// What a run holds, in the words that the layout uses for it:
// - characters: any at all. An output line of empty runs holds none, and a line appended to it is laid out as if it
//   began it.
// - text: a character other than a space, of any size. An output line without text holds nothing but spaces, or
//   nothing, and a line appended to it may take the place of its spaces. Its empty runs stay where they were written.
// - room: text takes room unless its size is 0. Text of size 0 is drawn where it was written but takes none: it fits
//   even behind a full output line, and the spaces before it end their line as spaces before nothing do. Spaces of
//   size 0 take no room either, and are no text.

bool HoldsCharacters(const TTextLine& run) {
    return !run.Text.empty();
}

bool HoldsText(const TTextLine& run) {
    return run.Text.find_first_not_of(' ') != NotFound;
}

bool HoldsOnlySpaces(const TTextLine& run) {
    return HoldsCharacters(run) && !HoldsText(run);
}

bool HoldsTextThatTakesRoom(const TTextLine& run) {
    return run.Size != 0 && HoldsText(run);
}

/// Text or spaces, of size 0: characters that take no room.
bool HoldsCharactersOfSizeZero(const TTextLine& run) {
    return run.Size == 0 && HoldsCharacters(run);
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

    void Add(const TTextLine& line) { Last = Place(line); }

    std::vector<TTextLine> Finish() {
        EndOutputLine();
        return std::move(Runs);
    }

private:
    /// What a line written in append mode finds before it. Each function that places a line, or the rest of one,
    /// returns the state that it leaves, and only Add keeps it.
    enum class TLastOutputLine {
        /// No line yet: the line begins the first output line, as every line does that is not appended.
        None,
        /// An output line that the appended line continues (Continue), even while it holds no character. When not
        /// even its first word fits there, the output line ends before it (BreakBefore).
        Open,
        /// An output line that ended at a break that fell at spaces, which did not fit behind it; the appended line
        /// begins the next one, and the spaces that begin it fall at that break (Resume).
        EndedAtBreak,
        /// An output line of nothing but spaces, and empty runs, at which a break fell; the appended line takes the
        /// place of the spaces, and the spaces that begin it fall at that break too (TakePlaceOfSpaces). The spaces ran
        /// past the width, so an empty line appended there adds nothing, as to a full output line.
        SpacesAtBreak,
    };

    const TqlFont& FontOf(const TTextLine& line) const { return Fonts.FindFont(line.Font)->Font; }

    /// A line that is not appended begins an output line, and so does the first line; an appended one goes where the
    /// state before it says.
    TLastOutputLine Place(const TTextLine& line) {
        if (line.Append) {
            switch (Last) {
            case TLastOutputLine::None: break;
            case TLastOutputLine::Open: return Continue(line);
            case TLastOutputLine::EndedAtBreak: return Resume(line);
            case TLastOutputLine::SpacesAtBreak: return TakePlaceOfSpaces(line);
            }
        }
        EndOutputLine();
        return Begin(line, 0, false);
    }

    /// Puts as much of the line as fits behind the open output line, and the rest on output lines of its own.
    TLastOutputLine Continue(const TTextLine& line) {
        // An output line of nothing but empty runs holds no character, and the line is laid out as if it began it:
        // its spaces stay where the word after them fits behind them, and a line of nothing but spaces keeps those
        // that fit.
        if (OutputLineIsEmpty())
            return Begin(line, 0, true);
        if (line.MaxWidth > 0 && line.MaxWidth * 1000 <= Filled) {
            // An empty line adds nothing to a full output line, not even an empty run.
            if (!HoldsCharacters(line))
                return TLastOutputLine::Open;
            if (!HoldsCharactersOfSizeZero(line))
                return BreakBefore(line);
        }
        const TLineBreak piece = NextPiece(line, 0);
        // A first word that does not fit behind the text before it begins a new output line instead, and so do the
        // spaces before a word when none of them fits or the word does not fit behind them.
        if (!piece.BreakFound || piece.AtLeadingSpaces)
            return BreakBefore(line);
        return AddPieces(line, 0, piece, true);
    }

    /// Ends the output line at a break before the line, unless the output line holds nothing but spaces: those then
    /// fall at the break, and the line takes their place.
    TLastOutputLine BreakBefore(const TTextLine& line) {
        if (OutputLineIsSpaces())
            return TakePlaceOfSpaces(line);
        EndOutputLine();
        return Resume(line);
    }

    /// Puts the line, from its first character that is not a space, in the place of the spaces of the output line,
    /// which holds no text. Its empty runs are no spaces: they stay, and the line continues them. A line of nothing but
    /// spaces falls at the break as well, and leaves the output line as it is.
    TLastOutputLine TakePlaceOfSpaces(const TTextLine& line) {
        const size_t word = line.Text.find_first_not_of(' ');
        if (word == NotFound)
            return TLastOutputLine::SpacesAtBreak;
        const bool continues = RemoveSpacesOfOutputLine();
        return Begin(line, word, continues);
    }

    /// Begins the next output line at the line's first character that is not a space, if it has one.
    TLastOutputLine Resume(const TTextLine& line) {
        const size_t word = line.Text.find_first_not_of(' ');
        return word == NotFound ? TLastOutputLine::EndedAtBreak : Begin(line, word, false);
    }

    /// Puts the line from `start` on at the beginning of an output line: a new one, or if `continues` the open one,
    /// which is empty. The spaces there are kept where they fit together with the word after them; otherwise the
    /// break falls at them and the word begins the output line. A line of nothing but spaces keeps those that fit, and
    /// they make no output line of their own: a line appended to them takes their place.
    TLastOutputLine Begin(const TTextLine& line, size_t start, bool continues) {
        TLineBreak piece = NextPiece(line, start);
        if (piece.AtLeadingSpaces) {
            const size_t word = line.Text.find_first_not_of(' ', start);
            if (word == NotFound) {
                SpacesRun = Runs.size();
                AddRun(line, start, FittingEnd(line.Text, FontOf(line), start, Room(line)), continues);
                return TLastOutputLine::SpacesAtBreak;
            }
            piece = NextPiece(line, start = word);
        }
        return AddPieces(line, start, piece, continues);
    }

    /// Adds the piece of the line that begins at `start`, continuing the open output line if `continues`, then the
    /// rest of the line on output lines of its own.
    TLastOutputLine AddPieces(const TTextLine& line, size_t start, TLineBreak piece, bool continues) {
        AddRun(line, start, piece.End, continues);
        while (piece.End < line.Text.size()) {
            EndOutputLine();
            start = line.Text.find_first_not_of(' ', piece.End);
            // Spaces that do not fit end the output line, and make none of their own.
            if (start == NotFound)
                return TLastOutputLine::EndedAtBreak;
            piece = NextPiece(line, start);
            AddRun(line, start, piece.End, false);
        }
        return TLastOutputLine::Open;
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

    void AddRun(const TTextLine& line, size_t start, size_t end, bool continues) {
        // Copying the whole line for each run would take quadratic time for a long paragraph.
        TTextLine& run = Runs.emplace_back(static_cast<const TTextAttributes&>(line));
        run.Text.assign(line.Text, start, end - start);
        run.Link = line.Link;
        run.Border = line.Border;
        run.Append = continues;
        run.OnlyEndsLineBefore = line.OnlyEndsLineBefore;
        Filled += Measure(run);
    }

    /// Drops the spaces that end the output line, at a break, at a line end and at the end of the text alike: those
    /// behind its last text that takes room. That text's run is trimmed, and the runs of nothing but spaces behind it
    /// are removed; text of size 0 among them stays where it was written, and so do empty runs. A line that holds no
    /// text that takes room keeps the spaces before its text of size 0, and a line of nothing but spaces stays as it
    /// is. Runs inside the output line keep their spaces.
    void EndOutputLine() {
        Filled = 0;
        SpacesRun = NotFound;
        if (Runs.empty())
            return;
        // Searched from the last run back to the first of the output line.
        const auto beforeLine = std::make_reverse_iterator(OutputLineBegin());
        const auto lastText = std::find_if(Runs.rbegin(), beforeLine, HoldsText);
        if (lastText == beforeLine)
            return;
        auto endsAt = std::find_if(lastText, beforeLine, HoldsTextThatTakesRoom);
        if (endsAt == beforeLine)
            endsAt = lastText;
        DropTrailingSpaces(*lastText);
        DropTrailingSpaces(*endsAt);
        Runs.erase(std::remove_if(endsAt.base(), Runs.end(), HoldsOnlySpaces), Runs.end());
    }

    void DropTrailingSpaces(TTextLine& run) const {
        if (run.Text.ends_with(' ')) {
            TrimTrailingSpaces(run);
            Measure(run);
        }
    }

    /// The first run of the output line that is being filled: the last one that does not continue another.
    std::vector<TTextLine>::iterator OutputLineBegin() {
        return std::prev(std::ranges::find(Runs.rbegin(), Runs.rend(), false, &TTextLine::Append).base());
    }

    /// Whether the output line holds no character: nothing but empty runs.
    bool OutputLineIsEmpty() { return std::none_of(OutputLineBegin(), Runs.end(), HoldsCharacters); }

    /// Whether the output line holds no text: nothing but spaces, or nothing at all. Text of size 0 is text.
    bool OutputLineIsSpaces() { return std::none_of(OutputLineBegin(), Runs.end(), HoldsText); }

    /// Removes the runs of spaces from the output line that is being filled, which holds no text, and returns whether
    /// the empty runs of empty lines are left of it. The first of those then begins it.
    bool RemoveSpacesOfOutputLine() {
        const auto first = OutputLineBegin() - Runs.begin();
        if (SpacesRun != NotFound)
            Runs.erase(Runs.begin() + static_cast<std::ptrdiff_t>(std::exchange(SpacesRun, NotFound)));
        Runs.erase(std::remove_if(Runs.begin() + first, Runs.end(), HoldsOnlySpaces), Runs.end());
        Filled = 0;
        if (Runs.begin() + first == Runs.end())
            return false;
        Runs[first].Append = false;
        return true;
    }

    const TFontList& Fonts;
    std::vector<TTextLine> Runs;
    TLastOutputLine Last = TLastOutputLine::None;
    /// The run of a line of nothing but spaces that fell at a break where it began the output line: it holds those
    /// that fit, and is empty where none does, but it is no empty line's run. Set only while Last is SpacesAtBreak.
    size_t SpacesRun = NotFound;
    /// In thousandths of a point, a whole number, so that a piece that exactly fills the room left is found to fit.
    double Filled = 0;
};

/// The first run and those that continue its output line.
std::span<TTextLine> FirstOutputLine(std::span<TTextLine> runs) {
    return {runs.begin(), std::ranges::find(runs.subspan(1), false, &TTextLine::Append)};
}

/// The size of an output line: the largest of its runs, empty ones and those of size 0 included, but for the marked
/// empty run of a line end that begins an appended text, which only ends the line before it.
int SizeOf(std::span<const TTextLine> line) {
    int size = line.front().Size;
    for (const TTextLine& run : line) {
        if (!run.OnlyEndsLineBefore)
            size = std::max(size, run.Size);
    }
    return size;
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
        const int size = SizeOf(line);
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
