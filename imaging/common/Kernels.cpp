#include "imaging/resample_7.h"

#include <cmath>
#include <numbers>

namespace folvanex {
namespace {

/// a t^3 + b t^2 + c t + d, in double precision because the terms nearly cancel at a kernel's edge.
float Cubic(double t, double a, double b, double c, double d) {
    return static_cast<float>(((a * t + b) * t + c) * t + d);
}

} // namespace

float BoxKernel(float x) {
    return x > -0.5F && x <= 0.5F ? 1 : 0;
}

float TriangleKernel(float x) {
    const float t = std::abs(x);
    return t < 1 ? 1 - t : 0;
}

float HermiteKernel(float x) {
    const float t = std::abs(x);
    return t < 1 ? Cubic(t, 2, -3, 0, 1) : 0;
}

float BellKernel(float x) {
    const float t = std::abs(x);
    if (t < 0.5F)
        return 0.75F - t * t;
    const float toEdge = 1.5F - t;
    return toEdge > 0 ? 0.5F * toEdge * toEdge : 0;
}

float BSplineKernel(float x) {
    const float t = std::abs(x);
    if (t < 1)
        return Cubic(t, 0.5, -1, 0, 2.0 / 3);
    const float toEdge = 2 - t;
    return toEdge > 0 ? toEdge * toEdge * toEdge / 6 : 0;
}

float Lanczos3Kernel(float x) {
    const float t = std::abs(x);
    return t < 3 ? SincValue(t) * SincValue(t / 3) : 0;
}

float MitchellKernel(float x) {
    const float t = std::abs(x);
    if (t < 1)
        return Cubic(t, 7, -12, 0, 16.0 / 3) / 6;
    return t < 2 ? Cubic(t, -7.0 / 3, 12, -20, 32.0 / 3) / 6 : 0;
}

float SincValue(float x) {
    const auto angle = static_cast<float>(std::numbers::pi * x);
    return x != 0 ? static_cast<float>(std::sin(double{angle}) / angle) : 1;
}

} // namespace folvanex
