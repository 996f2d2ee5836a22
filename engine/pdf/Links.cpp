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

void TLinkTable::BeginTextLink(const TTextLine& run, const TRunPosition& position) {
    Links.push_back({.URL = run.Link,
                     .X = WholePoints(position.X),
                     .YTop = WholePoints(position.Baseline + position.Size),
                     .Border = run.Border});
}

void TLinkTable::ExtendTextLink(const TTextLine& run, const TRunPosition& position) {
    TLink& link = Links.back();
    link.X = std::min(link.X, WholePoints(position.UnalignedX));
    link.Width = std::max(link.Width, WholePoints(run.Width));
    link.YBottom = WholePoints(position.Baseline - 0.25 * position.Size);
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
