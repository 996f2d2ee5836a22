/*
 * Paints onto a bitmap row by row, scaling by picking one source pixel for each target pixel,
 * without blending. Plain stretching, masked stretching and capturing all end in Stretch.
 * Rectangles are cut to the target's bounds, but source positions still come from the uncut
 * rectangle, so clipping does not shift the picture.
 */
#include "platform/Canvas.h"

namespace folvanex {
namespace {

/// The pixel of a line of `sourceSize` that lies under the centre of `position` when it is stretched over start..end.
int SourcePosition(int64_t position, int64_t start, int64_t end, int sourceSize) {
    // Counting in half pixels samples at the centre: 2 source pixels over 0..4 give 1 * 2 / 8 = 0,
    // 3 * 2 / 8 = 0, 5 * 2 / 8 = 1 and 7 * 2 / 8 = 1.
    return static_cast<int>((2 * (position - start) + 1) * sourceSize / (2 * (end - start)));
}

} // namespace

void TBitmapCanvas::FillRect(const TRect& rect, TColor color) {
    const TRect visible = Intersection(rect, GetClipRect());
    const std::vector<TColor> colors(visible.Width(), color);
    for (int y = visible.Top; y < visible.Bottom; ++y)
        Target.SetRowColors(y, visible.Left, colors);
}

void TBitmapCanvas::StretchMasked(const TRect& rect, const TBitmap& bitmap, const TBitmap& mask) {
    if (mask.GetPixelFormat() != pf1bit || mask.GetBounds() != bitmap.GetBounds())
        throw EInvalidGraphicOperation("Mask does not fit the bitmap");
    Stretch(rect, bitmap, &mask);
}

void TBitmapCanvas::Stretch(const TRect& rect, const TBitmap& bitmap, const TBitmap* mask) {
    if (bitmap.GetEmpty())
        return;
    const TRect visible = Intersection(rect, GetClipRect());
    std::vector<int> columns(visible.Width());
    for (int i = 0; i < visible.Width(); ++i)
        columns[i] = SourcePosition(visible.Left + i, rect.Left, rect.Right, bitmap.GetWidth());

    std::vector<TColor> colors(columns.size());
    for (int y = visible.Top; y < visible.Bottom; ++y) {
        const int sourceY = SourcePosition(y, rect.Top, rect.Bottom, bitmap.GetHeight());
        const std::vector<TColor> source = bitmap.GetRowColors(sourceY);
        // Holds the whole target row, hence the index visible.Left + i below, while `colors`
        // starts at the visible part.
        const std::vector<TColor> beneath = mask ? Target.GetRowColors(y) : std::vector<TColor>();
        const TByteSpan maskRow = mask ? mask->ScanLine(sourceY) : TByteSpan();
        for (size_t i = 0; i < columns.size(); ++i)
            colors[i] = mask && GetPackedPixel(maskRow, columns[i], 1) ? beneath[visible.Left + i] : source[columns[i]];
        Target.SetRowColors(y, visible.Left, colors);
    }
}

TBitmap TBitmapCanvas::Capture(const TRect& rect) {
    if (rect.IsEmpty())
        return {};
    TBitmap copy(pf24bit, rect.Width(), rect.Height());
    // Shifting the whole target at its own size puts its pixel (Left, Top) on the copy's (0, 0).
    TBitmapCanvas(copy).StretchBitmap(RectAt(-rect.Left, -rect.Top, Target.GetWidth(), Target.GetHeight()), Target);
    return copy;
}

} // namespace folvanex
