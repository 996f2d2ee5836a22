#include "engine/pdf/Links.h"

#include "platform/Numbers.h"

namespace folvanex {
namespace {

int32_t WholePoints(double length) {
    return Trunc(length + 0.5);
}

void WriteAnnotation(TPDFOutput& out, int number, const TLink& link) {
    out.BeginObject(number);
    out.Line("<< ");
    out.Line("/A << /URI ", TLiteral{link.URL}, "/S /URI >> ");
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

TLinkTable::TBox TLinkTable::RunBox(const TRunPosition& position, double width) {
    return {.Left = position.X,
            .Bottom = position.Baseline - 0.25 * position.Size,
            .Right = position.X + std::max(width, 0.0),
            .Top = position.Baseline + position.Size};
}

void TLinkTable::BeginTextLink(const TTextLine& run, const TRunPosition& position, double width) {
    Links.push_back({.URL = run.Link, .Border = run.Border});
    Covered = RunBox(position, width);
    FitLastLink();
}

void TLinkTable::ExtendTextLink(const TRunPosition& position, double width) {
    const TBox run = RunBox(position, width);
    Covered = {.Left = std::min(Covered.Left, run.Left),
               .Bottom = std::min(Covered.Bottom, run.Bottom),
               .Right = std::max(Covered.Right, run.Right),
               .Top = std::max(Covered.Top, run.Top)};
    FitLastLink();
}

void TLinkTable::FitLastLink() {
    TLink& link = Links.back();
    link.X = WholePoints(Covered.Left);
    link.YBottom = WholePoints(Covered.Bottom);
    link.YTop = WholePoints(Covered.Top);
    link.Width = Trunc(static_cast<double>(int64_t{WholePoints(Covered.Right)} - link.X));
}

void TLinkTable::AddImageLink(const TPDFObj& placement, double width, double height) {
    Links.push_back({.URL = placement.Link,
                     .X = WholePoints(placement.X),
                     .YBottom = WholePoints(placement.Y - height),
                     .YTop = WholePoints(placement.Y),
                     .Width = WholePoints(width),
                     .Border = placement.LinkBorder});
}

void TLinkTable::WriteAnnotations(TPDFOutput& out, const TPDFPage& page) const {
    for (int i = 0; i < page.LinkCount; ++i)
        WriteAnnotation(out, page.FirstAnnotNumber + i, i < std::ssize(Links) ? Links[i] : TLink());
}

} // namespace folvanex
