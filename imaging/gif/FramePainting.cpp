/*
 * Maps frames from the logical screen to a rectangle on a canvas and paints them there, stretched
 * or tiled. Stretching scales the frame's place on the screen along with the frame, while tiling
 * repeats it unscaled at intervals of the whole logical screen.
 */
#include "imaging/GIFImage_7.h"
#include "platform/Numbers.h"

namespace folvanex {
namespace {

/// Where `position` on a logical screen of that size falls between `start` and `end`.
int Project(int position, int screenSize, int start, int end) {
    // A frame far outside a tiny screen must still have a width that an int can hold.
    constexpr int64_t limit = std::numeric_limits<int>::max() / 2;
    // On a screen 100 wide that is painted between 50 and 250, position 25 gives 50 + 25 * 200 /
    // 100 = 100.
    const int64_t offset = ScaleRounded(position, int64_t{end} - start, screenSize);
    return static_cast<int>(std::clamp(start + offset, -limit, limit));
}

} // namespace

void ForEachTile(const TGraphic& image, const TRect& rect, const TRect& first,
                 const std::function<void(const TRect&)>& visit) {
    // A step of zero would keep the loops below from ending.
    if (image.GetWidth() == 0 || image.GetHeight() == 0)
        return;
    for (int top = rect.Top + first.Top; top < rect.Bottom; top += image.GetHeight()) {
        for (int left = rect.Left + first.Left; left < rect.Right; left += image.GetWidth())
            visit(RectAt(left, top, first.Width(), first.Height()));
    }
}

TRect TGIFSubImage::CoveredRect(const TRect& rect) const {
    if (Image.GetWidth() == 0 || Image.GetHeight() == 0)
        return {};
    const auto across = [&](int x) { return Project(x, Image.GetWidth(), rect.Left, rect.Right); };
    const auto down = [&](int y) { return Project(y, Image.GetHeight(), rect.Top, rect.Bottom); };
    const TRect bounds = BoundsRect();
    // Each edge is projected by itself, without scaling the width, so frames that touch on the
    // logical screen still touch after rounding.
    return {across(bounds.Left), down(bounds.Top), across(bounds.Right), down(bounds.Bottom)};
}

void TGIFSubImage::PaintTo(TCanvas& canvas, const TRect& rect, bool transparent, bool tile) {
    PaintStretched(canvas, tile ? rect : CoveredRect(rect), transparent, tile);
}

void TGIFSubImage::PaintStretched(TCanvas& canvas, const TRect& rect, bool transparent, bool tile) {
    // HasMask may free the bitmap and render it anew, so it has to run before the pointer to the
    // bitmap is fetched.
    const bool isMasked = transparent && HasTransparency && HasMask();
    const TBitmap* bitmap = GetBitmap();
    if (!bitmap)
        return;
    const auto paint = [&](const TRect& area) {
        if (isMasked && MaskBitmap)
            canvas.StretchMasked(area, *bitmap, *MaskBitmap);
        else
            canvas.StretchBitmap(area, *bitmap);
    };
    if (tile)
        ForEachTile(Image, rect, BoundsRect(), paint);
    else
        paint(rect);
}

} // namespace folvanex
