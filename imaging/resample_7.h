#pragma once

#include <array>
#include <string_view>

namespace folvanex {

/// The weight of a source pixel at the distance `x`, in source pixels, from the position being resampled.
using TKernelFunction = float (*)(float x);

/// The only kernel that is not symmetric: it takes in its right edge and leaves out its left.
float BoxKernel(float x);
float TriangleKernel(float x);
float HermiteKernel(float x);
float BellKernel(float x);
float BSplineKernel(float x);
float Lanczos3Kernel(float x);
/// The Mitchell-Netravali cubic with B = C = 1/3.
float MitchellKernel(float x);

/// sin(pi x) / (pi x), and 1 at 0.
float SincValue(float x);

struct TKernel {
    std::string_view Name;
    TKernelFunction Function;
    /// The weight is 0 beyond this distance.
    float Width;
};

inline constexpr std::array<TKernel, 7> KernelTable{{
    {"Box", BoxKernel, 0.5},
    {"Triangle", TriangleKernel, 1},
    {"Hermite", HermiteKernel, 1},
    {"Bell", BellKernel, 1.5},
    {"B-Spline", BSplineKernel, 2},
    {"Lanczos3", Lanczos3Kernel, 3},
    {"Mitchell", MitchellKernel, 2},
}};

} // namespace folvanex
