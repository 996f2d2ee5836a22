#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <numbers>

namespace folvanex {

/// Drops the fraction. A value out of range gives the nearest limit and NaN gives 0, so any double is safe.
template <std::integral T = int32_t>
T Trunc(double value) {
    using Limits = std::numeric_limits<T>;
    if (std::isnan(value))
        return 0;
    if (value <= static_cast<double>(Limits::min()))
        return Limits::min();
    if (value >= static_cast<double>(Limits::max()))
        return Limits::max();
    return static_cast<T>(value);
}

/// Rounds to the nearest integer, ties to even, whatever rounding mode the host has set. Saturates like Trunc.
template <std::integral T = int32_t>
T Round(double value) {
    const bool isTie = std::abs(value - std::trunc(value)) == 0.5;
    return Trunc<T>(isTie ? 2 * std::round(value / 2) : std::round(value));
}

/// `value` times `multiplier` over `divisor`, with halves rounded away from zero. Saturates like Trunc.
inline int32_t ScaleRounded(int64_t value, int64_t multiplier, int64_t divisor) {
    return Trunc(
        std::round(static_cast<double>(value) * static_cast<double>(multiplier) / static_cast<double>(divisor)));
}

constexpr double Radians(double degrees) {
    return degrees * std::numbers::pi / 180;
}

} // namespace folvanex
