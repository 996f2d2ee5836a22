#include "engine/model/GraphicRes.h"

#include "engine/pdf/Syntax.h"
#include "platform/Numbers.h"

#include <algorithm>
#include <array>

namespace folvanex {
namespace {

/// How far a quarter ellipse's Bezier control points lie from its ends, as a share of the radius.
constexpr double EllipseKappa = 0.55516572;

struct TPoint {
    double X;
    double Y;

    TPoint operator+(TPoint other) const { return {X + other.X, Y + other.Y}; }
    TPoint operator-() const { return {-X, -Y}; }
};

/// From an ellipse's centre to the end of an axis, and the part of that which places a control point.
struct THalfAxis {
    TPoint Radius;
    TPoint Handle;

    THalfAxis operator-() const { return {-Radius, -Handle}; }
};

THalfAxis HalfAxis(double radius, TPoint direction) {
    const double handle = EllipseKappa * radius;
    return {{radius * direction.X, radius * direction.Y}, {handle * direction.X, handle * direction.Y}};
}

void WriteQuarter(std::string& out, TPoint centre, const THalfAxis& from, const THalfAxis& to) {
    const TPoint end = centre + to.Radius;
    const TPoint first = centre + from.Radius + to.Handle;
    const TPoint second = end + from.Handle;
    WriteOperator(out, {first.X, first.Y, second.X, second.Y, end.X, end.Y}, "c");
}

} // namespace

TPDFGraphicRes::TPDFGraphicRes() {
    SetFillColor(clWhite);
    SetLineColor(clBlack);
}

/// Appends all that `write` writes or, if memory runs out, none of it: half a path would spoil the page.
template <class Write>
void TPDFGraphicRes::Record(Write write) {
    const size_t size = Ops.size();
    try {
        write();
    } catch (...) {
        Ops.resize(size);
        throw;
    }
}

void TPDFGraphicRes::Line(double x1, double y1, double x2, double y2) {
    Record([&] {
        WriteOperator(Ops, {x1, y1}, "m");
        WriteOperator(Ops, {x2, y2}, "l");
        WriteLine(Ops, "S");
    });
}

void TPDFGraphicRes::Rectangle(double x1, double y1, double x2, double y2) {
    Record([&] {
        WriteOperator(Ops, {std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1)}, "re");
        WriteLine(Ops, "B");
    });
}

void TPDFGraphicRes::Ellipse(double x, double y, double rx, double ry, double angleDegrees) {
    const double sine = std::sin(Radians(angleDegrees));
    const double cosine = std::cos(Radians(angleDegrees));
    const THalfAxis first = HalfAxis(rx, {cosine, sine});
    const THalfAxis second = HalfAxis(ry, {-sine, cosine});
    const std::array axes{first, second, -first, -second};
    Record([&] {
        WriteOperator(Ops, {x + first.Radius.X, y + first.Radius.Y}, "m");
        for (size_t i = 0; i < axes.size(); ++i)
            WriteQuarter(Ops, {x, y}, axes[i], axes[(i + 1) % axes.size()]);
        WriteLine(Ops, "B");
    });
}

void TPDFGraphicRes::SetLineWidth(int value) {
    if (value != LineWidth)
        Record([&] { WriteLine(Ops, value, " w"); });
    LineWidth = value;
}

void TPDFGraphicRes::SetLineColor(TColor color) {
    Record([&] { WriteStrokeColor(Ops, color); });
    LineColor = color;
}

void TPDFGraphicRes::SetFillColor(TColor color) {
    Record([&] { WriteFillColor(Ops, color); });
    FillColor = color;
}

} // namespace folvanex
