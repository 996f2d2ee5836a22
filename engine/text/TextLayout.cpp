#include "engine/text/TextLayout.h"

#include <algorithm>

namespace folvanex {
namespace {

constexpr size_t NotFound = std::string_view::npos;

TLineBreak FitPiece(std::string_view text, const TqlFont& font, size_t start, double maxWidth) {
    if (maxWidth <= 0 || start >= text.size())
        return {text.size()};

    double width = 0;
    size_t next = start;
    for (; width < maxWidth && next + 1 < text.size(); ++next)
        width += font.GetCharWidth(static_cast<uint8_t>(text[next]));
    if (width <= maxWidth)
        return {next + 1};

    const std::string_view measured = text.substr(start, next - start);
    const size_t lastSpace = measured.rfind(' ');
    if (lastSpace == NotFound)
        return {next, false};
    const size_t lastLetter = measured.find_last_not_of(' ', lastSpace);
    return {start + (lastLetter == NotFound ? 0 : lastLetter) + 1};
}

/// Cuts lines into runs, and follows how far the current output line has been filled.
class TLineWrapper {
public:
    explicit TLineWrapper(const TFontList& fonts) : Fonts(fonts) {}

    void Add(const TTextLine& line) {
        size_t start = 0;
        bool append = line.Append && Filled > 0 && (line.MaxWidth > Filled || line.MaxWidth <= 0);
        for (bool done = false; !done; append = false) {
            if (!append)
                EndOutputLine();
            const double room = line.Size > 0 ? (line.MaxWidth - Filled) * 1000 / line.Size : 0;
            const TLineBreak piece = FindLineBreak(line.Text, FontOf(line), start, room);
            // A first word that does not fit behind the text before it begins a new output line.
            if (append && !piece.BreakFound)
                continue;
            AddRun(line, start, piece.End, append);
            start = std::min(line.Text.find_first_not_of(' ', piece.End), line.Text.size());
            done = piece.RestIsSpaces || piece.End == line.Text.size();
        }
    }

    std::vector<TTextLine> Finish() {
        EndOutputLine();
        return std::move(Runs);
    }

private:
    const TqlFont& FontOf(const TTextLine& line) const { return Fonts.FindFont(line.Font)->Font; }

    void Measure(TTextLine& run) const {
        run.Width = static_cast<double>(TextWidth(run.Text, FontOf(run))) * run.Size / 1000;
    }

    void AddRun(const TTextLine& line, size_t start, size_t end, bool append) {
        // Copying the whole line for each run would take quadratic time for a long paragraph.
        TTextLine& run = Runs.emplace_back(static_cast<const TTextAttributes&>(line));
        run.Text.assign(line.Text, start, end - start);
        run.Link = line.Link;
        run.Border = line.Border;
        run.Append = append;
        Measure(run);
        Filled += run.Width;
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
    /// In points.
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
