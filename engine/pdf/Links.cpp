/*
 * Gathers the clickable rectangles of one page while its content is drawn, then writes each as a
 * link annotation. A linked text run either widens the last link or begins a new one, while an
 * image gets its own. The last link's unrounded box is kept beside the list and rounded afresh
 * after each run, so rounding errors do not add up.
 */
#include "engine/pdf/Links.h"

#include "engine/PDFError.h"
#include "platform/Numbers.h"

#include <algorithm>

namespace folvanex {
namespace {

int32_t WholePoints(double length) {
    return Trunc(length + 0.5);
}

void WriteAnnotation(TPDFOutput& out, int number, const TLink& link) {
    out.BeginObject(number);
    out.Line("<< ");
    out.Line("/A << /URI ", TURI{link.URL}, "/S /URI >> ");
    out.Line("/Type /Annot ");
    out.Line("/Subtype /Link ");
    out.Line("/Rect [ ", link.X, " ", link.YBottom, " ", int64_t{link.X} + link.Width, " ", link.YTop, " ] ");
    out.Line("/C [ 0 0 0 ] ");
    out.Line(link.Border ? "/Border [ 0 0 1 ] " : "/Border [ 0 0 0 ] ");
    out.Line("/H /I ");
    out.Line(">> ");
    out.EndObject();
}

} // namespace

TLinkTable::TBox TLinkTable::Union(const TBox& one, const TBox& other) {
    return {.Left = std::min(one.Left, other.Left),
            .Bottom = std::min(one.Bottom, other.Bottom),
            .Right = std::max(one.Right, other.Right),
            .Top = std::max(one.Top, other.Top)};
}

TLinkTable::TBox TLinkTable::RunBox(const TRunPosition& position, double width) {
    // Under a lean or a climb the outermost corner varies, so all four count. Size 12 at X 100,
    // baseline 200, width 50 and slant 0.2 gives 99.4 to 152.4 across and 197 to 212 up.
    const TPagePoint corners[] = {position.At(0, -0.25), position.At(width, -0.25), position.At(0, 1),
                                  position.At(width, 1)};
    const auto pointBox = [](TPagePoint point) { return TBox{point.X, point.Y, point.X, point.Y}; };
    TBox box = pointBox(corners[0]);
    for (const TPagePoint& corner : corners)
        box = Union(box, pointBox(corner));
    return box;
}

void TLinkTable::AddTextRun(const TTextLine& run, const TTextLine* previous, const TRunPosition& position,
                            double width) {
    const bool continues = previous && previous->Link == run.Link && run.Append;
    IsOpen = IsOpen && continues;
    // Written this way round, the test also turns away a NaN width.
    if (run.Link.empty() || !(width > 0))
        return;
    const TBox box = RunBox(position, width);
    if (IsOpen) {
        Covered = Union(Covered, box);
    } else {
        Links.push_back({.URL = run.Link, .Border = run.Border});
        Covered = box;
        IsOpen = true;
    }
    FitLastLink();
}

void TLinkTable::FitLastLink() {
    TLink& link = Links.back();
    link.X = WholePoints(Covered.Left);
    link.YBottom = WholePoints(Covered.Bottom);
    link.YTop = WholePoints(Covered.Top);
    // Taken between rounded edges, so that X + Width lands on the rounded right edge: 10.4 to 20.6
    // gives X 10 and width 11, where rounding 10.2 alone would end at 20.
    link.Width = Trunc(static_cast<double>(int64_t{WholePoints(Covered.Right)} - link.X));
}

void TLinkTable::AddImageLink(const TPDFObj& placement, double width, double height) {
    // The last link is now the image's. A text run that went on with it would overwrite its
    // rectangle with Covered.
    IsOpen = false;
    Links.push_back({.URL = placement.Link,
                     .X = WholePoints(placement.X),
                     .YBottom = WholePoints(placement.Y - height),
                     .YTop = WholePoints(placement.Y),
                     .Width = WholePoints(width),
                     .Border = placement.LinkBorder});
}

void TLinkTable::WriteAnnotations(TPDFOutput& out, const TPDFPage& page) const {
    if (Count() != page.LinkCount)
        throw EPDFError("Error indexing PDF contents.");
    for (int i = 0; i < Count(); ++i)
        WriteAnnotation(out, page.FirstAnnotNumber + i, Links[i]);
}

} // namespace folvanex
