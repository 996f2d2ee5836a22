#include "engine/pdf/ContentStream.h"

#include "engine/pdf/FontObjects.h"
#include "engine/pdf/ImageObjects.h"
#include "engine/text/TextLayout.h"
#include "platform/Numbers.h"

namespace folvanex {
namespace {

constexpr size_t FlushSize = 32 * 1024;

/// The width in points of a run that the layout left unmeasured, as it does in a text with a line in a standard font.
/// Such a run may still be in a TrueType font, and have an underline or a link.
double MeasureRun(const TTextLine& run, const TFontList& fonts, double size) {
    const TPDFFontRes* font = fonts.FindFont(run.Font);
    return font ? static_cast<double>(TextWidth(run.Text, font->Font)) * size / 1000 : 0;
}

double AlignmentOffset(TxTextAlign align, double lineWidth) {
    switch (align) {
    case taCenter: return -lineWidth / 2;
    case taRight: return -lineWidth;
    default: return 0;
    }
}

struct TPlacedRun {
    const TTextLine* Run;
    /// Null for the first run.
    const TTextLine* Previous;
    TRunPosition Position;
    /// In points.
    double Width;
};

/// The height at which a run begins: a run that continues an output line begins where the run before it ends, which is
/// higher than the line's first baseline when that run's baseline climbs.
double BaselineOf(const TTextLine& run, const TPlacedRun* before, TPagePoint corner) {
    const bool continuesLine = run.Append && before;
    return continuesLine ? before->Position.At(before->Width, 0).Y : corner.Y - run.Y;
}

/// Lays the text out, and places its runs with the top-left corner of the block at `corner`.
std::vector<TPlacedRun> PlaceRuns(TPDFTextRes& text, const TFontList& fonts, double scale, TPagePoint corner) {
    const bool isMeasured = text.Layout(fonts, scale).AllTrueType;
    std::vector<TPlacedRun> placed;
    placed.reserve(text.GetRuns().size());
    const TTextLine* previous = nullptr;
    for (const TTextLine& run : text.GetRuns()) {
        const double size = run.Size * scale / 100;
        // The layout already puts a run behind the one before it, as the runs' widths add up along the line.
        const TRunPosition position{.X = run.X + corner.X + AlignmentOffset(text.GetAlign(), run.LineWidth),
                                    .Baseline = BaselineOf(run, placed.empty() ? nullptr : &placed.back(), corner),
                                    .Size = size,
                                    .Rise = std::tan(Radians(run.SkewX)),
                                    .Slant = std::tan(Radians(run.SkewY))};
        placed.push_back({&run, previous, position, isMeasured ? run.Width : MeasureRun(run, fonts, size)});
        previous = &run;
    }
    return placed;
}

/// The run's text matrix, which carries its size and skew; the font is selected at size 1.
void WriteRunMatrix(std::string& out, const TRunPosition& at, std::string_view name) {
    WriteOperator(out, {at.Size, at.Rise * at.Size, at.Slant * at.Size, at.Size, at.X, at.Baseline}, name);
}

} // namespace

void TContentStream::PlaceGraphic(const TPDFGraphicRes& graphic) {
    WriteLine(Pending, "q");
    Flush();
    Deflater.Write(AsBytes(graphic.GetOps()));
    WriteLine(Pending, "Q");
}

void TContentStream::PlaceImage(const TPDFObj& placement, const TPDFImageRes& image) {
    const double width = image.Width * 72.0 * placement.Scale / (image.XDpi * 100.0);
    const double height = image.Height * 72.0 * placement.Scale / (image.YDpi * 100.0);
    const TPagePoint corner = BeginPlacement(placement);
    WriteOperator(Pending, {width, 0, 0, height, corner.X, corner.Y - height}, "cm");
    WriteLine(Pending, ImageResourceName(placement.Resource), " Do");
    EndPlacement();
    if (placement.HasImageLink())
        Links.AddImageLink(placement, width, height);
}

void TContentStream::PlaceText(const TPDFObj& placement, TPDFTextRes& text, const TFontList& fonts) {
    const TPagePoint corner = BeginPlacement(placement);
    WriteLine(Pending, "BT");
    std::vector<TUnderline> underlines;
    for (const auto& [run, previous, position, width] : PlaceRuns(text, fonts, placement.Scale, corner)) {
        ShowRun(*run, previous, position);
        if (!placement.IsUpright())
            continue;
        Links.AddTextRun(*run, previous, position, width);
        if (run->Underline && width > 0)
            underlines.push_back({position, width, run->Color});
    }
    WriteLine(Pending, "ET");
    DrawUnderlines(underlines);
    EndPlacement();
}

TBytes TContentStream::Finish() {
    Flush();
    return Deflater.Finish();
}

/// Turns the coordinate system by the placement's angle, and returns its top-left corner in the turned system.
TPagePoint TContentStream::BeginPlacement(const TPDFObj& placement) {
    WriteLine(Pending, "q\rq");
    if (placement.IsUpright())
        return {placement.X, placement.Y};
    const double cosine = std::cos(placement.Angle);
    const double sine = std::sin(placement.Angle);
    WriteOperator(Pending, {cosine, sine, -sine, cosine, 0, 0}, "cm");
    return {placement.X * cosine + placement.Y * sine, placement.Y * cosine - placement.X * sine};
}

void TContentStream::EndPlacement() {
    WriteLine(Pending, "Q\rQ");
    if (Pending.size() >= FlushSize)
        Flush();
}

void TContentStream::ShowRun(const TTextLine& run, const TTextLine* previous, const TRunPosition& position) {
    if (!previous || previous->Font != run.Font)
        WriteLine(Pending, FontResourceName(run.Font), " 1 Tf");
    WriteFillColor(Pending, run.Color);
    WriteRunMatrix(Pending, position, "Tm");
    WriteLine(Pending, TLiteral{run.Text}, "Tj");
}

/// Bars a twentieth of the size high, from 0.15 to 0.1 of it below the baseline.
void TContentStream::DrawUnderlines(const std::vector<TUnderline>& underlines) {
    std::optional<TColor> color;
    for (const auto& [at, width, underlineColor] : underlines) {
        if (underlineColor != color) {
            WriteFillColor(Pending, underlineColor);
            WriteStrokeColor(Pending, underlineColor);
            color = underlineColor;
        }
        // Filled only: a stroke would add whatever line width is in force.
        if (at.IsSkewed()) {
            // In the run's own matrix, whose baseline climbs and whose glyphs lean.
            WriteLine(Pending, "q");
            WriteRunMatrix(Pending, at, "cm");
            WriteOperator(Pending, {0, -0.15, width / at.Size, 0.05}, "re");
            WriteLine(Pending, "f\rQ");
        } else {
            WriteOperator(Pending, {at.X, at.Baseline - 0.15 * at.Size, width, 0.05 * at.Size}, "re");
            WriteLine(Pending, "f");
        }
    }
}

void TContentStream::Flush() {
    Deflater.Write(AsBytes(Pending));
    Pending.clear();
}

int TextLinkCount(const TPDFObj& placement, TPDFTextRes& text, const TFontList& fonts) {
    if (!placement.IsUpright() || text.GetLinkCount() == 0)
        return 0;
    TLinkTable links;
    for (const auto& [run, previous, position, width] :
         PlaceRuns(text, fonts, placement.Scale, {placement.X, placement.Y}))
        links.AddTextRun(*run, previous, position, width);
    return links.Count();
}

} // namespace folvanex
