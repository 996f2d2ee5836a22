/*
 * Forwards drawing calls and colour settings to the current graphic resource. CreateGraphic adds a
 * new resource and makes it current, and the other methods reach it through Graphic(). Coordinates
 * and radii become points here, while the angle and the line width pass through unchanged. When
 * Graphic() gives null, drawing and setting do nothing and the getters fall back to fixed values.
 */
#include "engine/Folvane.h"

namespace folvanex {

int TFolvane::CreateGraphic() {
    CurrentGraphic = AddResource(std::make_unique<TPDFGraphicRes>());
    return CurrentGraphic;
}

void TFolvane::DrawLine(double x1, double y1, double x2, double y2) {
    if (TPDFGraphicRes* graphic = Graphic())
        graphic->Line(UnitsToPoints(x1), UnitsToPoints(y1), UnitsToPoints(x2), UnitsToPoints(y2));
}

void TFolvane::Rectangle(double x1, double y1, double x2, double y2) {
    if (TPDFGraphicRes* graphic = Graphic())
        graphic->Rectangle(UnitsToPoints(x1), UnitsToPoints(y1), UnitsToPoints(x2), UnitsToPoints(y2));
}

void TFolvane::Ellipse(double x, double y, double rx, double ry, double angle) {
    if (TPDFGraphicRes* graphic = Graphic())
        graphic->Ellipse(UnitsToPoints(x), UnitsToPoints(y), UnitsToPoints(rx), UnitsToPoints(ry), angle);
}

int TFolvane::GetLineWidth() const {
    const TPDFGraphicRes* graphic = Graphic();
    // 0 stands for no graphic as well as for a width set to 0; a new graphic starts at 1.
    return graphic ? graphic->GetLineWidth() : 0;
}

TColor TFolvane::GetLineColor() const {
    const TPDFGraphicRes* graphic = Graphic();
    return graphic ? graphic->GetLineColor() : clBlack;
}

TColor TFolvane::GetFillColor() const {
    const TPDFGraphicRes* graphic = Graphic();
    return graphic ? graphic->GetFillColor() : clWhite;
}

// The width is a whole number of points, not of the document's units. A negative value is dropped
// and the old width stays.
void TFolvane::SetLineWidth(int value) {
    if (TPDFGraphicRes* graphic = Graphic(); graphic && value >= 0)
        graphic->SetLineWidth(value);
}

void TFolvane::SetLineColor(TColor color) {
    if (TPDFGraphicRes* graphic = Graphic())
        graphic->SetLineColor(color);
}

void TFolvane::SetFillColor(TColor color) {
    if (TPDFGraphicRes* graphic = Graphic())
        graphic->SetFillColor(color);
}

} // namespace folvanex
