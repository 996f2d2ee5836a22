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

} // namespace

void TContentStream::PlaceGraphic(const TPDFGraphicRes& graphic) {
    Flush();
    Deflater.Write(AsBytes(graphic.GetOps()));
}

void TContentStream::PlaceImage(const TPDFObj& placement, const TPDFImageRes& image) {
    const double width = image.Width * 72.0 * placement.Scale / (image.XDpi * 100.0);
    const double height = image.Height * 72.0 * placement.Scale / (image.YDpi * 100.0);
    const TAnchor corner = BeginPlacement(placement);
    WriteOperator(Pending, {width, 0, 0, height, corner.X, corner.Y - height}, "cm");
    WriteLine(Pending, ImageResourceName(placement.Resource), " Do");
    EndPlacement();
    if (placement.HasImageLink())
        Links.AddImageLink(placement, width, height);
}

void TContentStream::PlaceText(const TPDFObj& placement, TPDFTextRes& text, const TFontList& fonts) {
    const TAnchor corner = BeginPlacement(placement);
    WriteLine(Pending, "BT");
    const bool isMeasured = text.Layout(fonts, placement.Scale).AllTrueType;
    const TTextLine* previous = nullptr;
    for (const TTextLine& run : text.GetRuns()) {
        const TRunPosition position{.X = run.X + corner.X + AlignmentOffset(text.GetAlign(), run.LineWidth),
                                    .Baseline = corner.Y - run.Y,
                                    .Size = run.Size * placement.Scale / 100};
        ShowRun(run, previous, position);
        if (placement.IsUpright())
            MarkRun(run, previous, position, isMeasured ? run.Width : MeasureRun(run, fonts, position.Size));
        previous = &run;
    }
    WriteLine(Pending, "ET");
    EndPlacement();
}

TBytes TContentStream::Finish() {
    DrawUnderlines();
    Flush();
    return Deflater.Finish();
}

/// Turns the coordinate system by the placement's angle, and returns its top-left corner in the turned system.
TContentStream::TAnchor TContentStream::BeginPlacement(const TPDFObj& placement) {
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
    // The font is selected at size 1; the text matrix carries the real size.
    if (!previous || previous->Font != run.Font)
        WriteLine(Pending, FontResourceName(run.Font), " 1 Tf");
    WriteFillColor(Pending, run.Color);
    const double skewX = std::tan(Radians(run.SkewX)) * position.Size;
    const double skewY = std::tan(Radians(run.SkewY)) * position.Size;
    WriteOperator(Pending, {position.Size, skewX, skewY, position.Size, position.X, position.Baseline}, "Tm");
    WriteLine(Pending, TLiteral{run.Text}, "Tj");
}

/// Notes the run's underline and link.
void TContentStream::MarkRun(const TTextLine& run, const TTextLine* previous, const TRunPosition& position,
                             double width) {
    if (run.Underline) {
        Underlines.push_back(
            {position.X, position.Baseline - 0.15 * position.Size, width, 0.05 * position.Size, run.Color});
    }
    if (run.Link.empty())
        return;
    if (!previous || previous->Link != run.Link)
        Links.BeginTextLink(run, position, width);
    else
        Links.ExtendTextLink(position, width);
}

void TContentStream::DrawUnderlines() {
    std::optional<TColor> color;
    for (const TUnderline& underline : Underlines) {
        if (underline.Color != color) {
            WriteFillColor(Pending, underline.Color);
            WriteStrokeColor(Pending, underline.Color);
            color = underline.Color;
        }
        WriteOperator(Pending, {underline.X, underline.Y, underline.Width, underline.Height}, "re");
        // Filled only: a stroke would add whatever line width a graphic left in force.
        WriteLine(Pending, "f");
    }
}

void TContentStream::Flush() {
    Deflater.Write(AsBytes(Pending));
    Pending.clear();
}

} // namespace folvanex
