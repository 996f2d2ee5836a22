#include "imaging/resample_7.h"

#include <cmath>
#include <numbers>

namespace folvanex {

// The kernels are defined in single precision. Each rounds the distance to a float; the bell, the B-spline, Lanczos and
// Mitchell also round their shifted distances, powers and partial products. What is computed from those values is
// computed in double precision and rounded once.

float BoxKernel(float x) {
    return x > -0.5F && x <= 0.5F ? 1 : 0;
}

float TriangleKernel(float x) {
    const float t = std::abs(x);
    return t < 1 ? 1 - t : 0;
}

float HermiteKernel(float x) {
    const double t = std::abs(x);
    return t < 1 ? static_cast<float>(2 * t * t * t - 3 * t * t + 1) : 0;
}

float BellKernel(float x) {
    const float t = std::abs(x);
    if (t < 0.5F) {
        const float square = t * t;
        return 0.75F - square;
    }
    if (t >= 1.5F)
        return 0;
    const float shifted = t - 1.5F;
    const float square = shifted * shifted;
    return 0.5F * square;
}

float BSplineKernel(float x) {
    const float t = std::abs(x);
    if (t < 1) {
        const float square = t * t;
        const float cube = square * t;
        const float half = 0.5F * cube;
        return static_cast<float>(double{half} - square + 2.0 / 3);
    }
    if (t >= 2)
        return 0;
    const float shifted = 2 - t;
    const float square = shifted * shifted;
    const float cube = square * shifted;
    return cube / 6;
}

float Lanczos3Kernel(float x) {
    const float t = std::abs(x);
    if (t >= 3)
        return 0;
    const float third = t / 3;
    return SincValue(t) * SincValue(third);
}

float MitchellKernel(float x) {
    const float t = std::abs(x);
    if (t >= 2)
        return 0;
    const float square = t * t;
    const float cube = square * t;
    if (t < 1) {
        const float cubic = 7 * cube;
        const float quadratic = 12 * square;
        return static_cast<float>((double{cubic} - quadratic + 16.0 / 3) / 6);
    }
    const auto cubic = static_cast<float>(-7.0 / 3 * cube);
    const float quadratic = 12 * square;
    const float linear = 20 * t;
    return static_cast<float>((double{cubic} + quadratic - linear + 32.0 / 3) / 6);
}

float SincValue(float x) {
    const auto angle = static_cast<float>(std::numbers::pi * x);
    return x != 0 ? static_cast<float>(std::sin(double{angle}) / angle) : 1;
}

} // namespace folvanex
