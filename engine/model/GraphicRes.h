#pragma once

#include "engine/model/Resource.h"
#include "platform/Color.h"

#include <string>

namespace folvanex {

/// A drawing, kept as content-stream text in page coordinates. Lengths are in points; shapes are filled and stroked.
class TPDFGraphicRes final : public TPDFResource {
public:
    TPDFGraphicRes();

    void Line(double x1, double y1, double x2, double y2);
    /// Between any two opposite corners.
    void Rectangle(double x1, double y1, double x2, double y2);
    /// `rx` is the radius along the axis that is turned `angleDegrees` counter-clockwise from the horizontal.
    void Ellipse(double x, double y, double rx, double ry, double angleDegrees);

    int GetLineWidth() const { return LineWidth; }
    TColor GetLineColor() const { return LineColor; }
    TColor GetFillColor() const { return FillColor; }
    void SetLineWidth(int value);
    void SetLineColor(TColor color);
    void SetFillColor(TColor color);

    const std::string& GetOps() const { return Ops; }

private:
    template <class Write>
    void Record(Write write);

    std::string Ops;
    int LineWidth = 1;
    TColor LineColor = clBlack;
    TColor FillColor = clWhite;
};

} // namespace folvanex
