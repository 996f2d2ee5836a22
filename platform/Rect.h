#pragma once

#include <algorithm>

namespace folvanex {

/// In pixels, y downwards. The right and bottom edges are not part of it.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    bool operator==(const TRect&) const = default;
};

inline TRect RectAt(int left, int top, int width, int height) {
    return {left, top, left + width, top + height};
}

/// All zeros if the two do not overlap.
inline TRect Intersection(const TRect& a, const TRect& b) {
    const TRect common{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
                       std::min(a.Bottom, b.Bottom)};
    return common.IsEmpty() ? TRect() : common;
}

} // namespace folvanex
