#include "engine/text/TextLayout.h"

#include <algorithm>
#include <optional>

namespace folvanex {
namespace {

constexpr size_t NotFound = std::string_view::npos;

/// The index behind the characters from `start` on that fit within `maxWidth` together; an exact fit fits.
size_t FittingEnd(std::string_view text, const TqlFont& font, size_t start, double maxWidth) {
    double width = 0;
    size_t end = start;
    while (end < text.size()) {
        width += font.GetCharWidth(static_cast<uint8_t>(text[end]));
        if (width > maxWidth)
            break;
        ++end;
    }
    return end;
}

TLineBreak FitPiece(std::string_view text, const TqlFont& font, size_t start, double maxWidth) {
    if (maxWidth <= 0 || start >= text.size())
        return {text.size()};
    const size_t fitting = FittingEnd(text, font, start, maxWidth);
    if (fitting == text.size())
        return {fitting};

    // The spaces at a break are dropped, so the character that overflows may be the space to break at.
    const std::string_view candidates = text.substr(start, fitting - start + 1);
    const size_t lastSpace = candidates.rfind(' ');
    // Only a word wider than the whole width is cut, and a piece holds at least one character.
    if (lastSpace == NotFound)
        return {std::max(fitting, start + 1), false};
    // Spaces that begin the piece give it one of them, which may be too wide.
    const size_t lastLetter = candidates.find_last_not_of(' ', lastSpace);
    const size_t end = start + (lastLetter == NotFound ? 0 : lastLetter) + 1;
    return {end, end <= fitting};
}

/// Cuts lines into runs, and follows how far the current output line has been filled.
class TLineWrapper {
public:
    explicit TLineWrapper(const TFontList& fonts) : Fonts(fonts) {}

    void Add(const TTextLine& line) {
        std::optional<size_t> start = 0;
        if (ContinuesOutputLine(line)) {
            const TLineBreak piece = NextPiece(line, 0);
            // A first word that does not fit behind the text before it begins a new output line instead.
            if (piece.BreakFound)
                start = AddPiece(line, 0, piece, true);
        }
        while (start) {
            EndOutputLine();
            start = AddPiece(line, *start, NextPiece(line, *start), false);
        }
    }

    std::vector<TTextLine> Finish() {
        EndOutputLine();
        return std::move(Runs);
    }

private:
    const TqlFont& FontOf(const TTextLine& line) const { return Fonts.FindFont(line.Font)->Font; }

    bool ContinuesOutputLine(const TTextLine& line) const {
        return line.Append && Filled > 0 && (line.MaxWidth * 1000 > Filled || line.MaxWidth <= 0);
    }

    /// The piece of the line from `start` on that fits the room left on the output line.
    TLineBreak NextPiece(const TTextLine& line, size_t start) const {
        const double room = line.Size > 0 ? (line.MaxWidth * 1000 - Filled) / line.Size : 0;
        return FindLineBreak(line.Text, FontOf(line), start, room);
    }

    /// Returns where the rest of the line begins, past the spaces at the break, or nothing when none is left.
    std::optional<size_t> AddPiece(const TTextLine& line, size_t start, const TLineBreak& piece, bool append) {
        AddRun(line, start, piece.End, append);
        if (piece.RestIsSpaces || piece.End == line.Text.size())
            return std::nullopt;
        return std::min(line.Text.find_first_not_of(' ', piece.End), line.Text.size());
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

    void EndOutputLine() {
        Filled = 0;
        if (Runs.empty() || !Runs.back().Text.ends_with(' '))
            return;
        TrimTrailingSpaces(Runs.back());
        Measure(Runs.back());
    }

    const TFontList& Fonts;
    std::vector<TTextLine> Runs;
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
    TLineBreak piece = FitPiece(text, font, start, maxWidth);
    piece.RestIsSpaces = piece.End < text.size() && text.find_first_not_of(' ', piece.End) == NotFound &&
                         text.find_first_not_of(' ') != NotFound;
    return piece;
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
