/*
 * Shows frames on a canvas, going through an off-screen picture only if something may have to be
 * taken away again. The constructor decides this by capturing the canvas or leaving both bitmaps
 * empty, and Paint reads the decision from BackupBuffer. That buffer and PreviousDisposal carry
 * over from one frame to the next, so frames must be painted in their order.
 */
#include "imaging/gif/Compositor.h"

#include "imaging/GIFImage_7.h"
#include "platform/Screen.h"

#include <utility>

namespace folvanex {
namespace {

TColor BackgroundColorOf(const TGIFImage& image) {
    if (image.BackgroundOverride != clNone)
        return image.BackgroundOverride;
    // A background index means nothing without a global table, so the window colour takes its
    // place.
    return image.Header.GlobalColors.Count() > 0 ? image.BackgroundColor() : WindowColor();
}

bool Restores(TGIFDisposal disposal) {
    return disposal == TGIFDisposal::RestoreBackground || disposal == TGIFDisposal::RestorePrevious;
}

} // namespace

TGIFCompositor::TGIFCompositor(TGIFImage& image, TCanvas& canvas, TGIFPaintOptions options, const TRect& rect)
    : Canvas(canvas), Rect(rect), Options(options), BackgroundColor(BackgroundColorOf(image)) {
    if ((options & paClearOnLoop) ||
        std::ranges::any_of(image.Frames, [](const auto& frame) { return Restores(frame->Disposal()); })) {
        // Must happen before the first frame is painted, while the canvas still shows what lies
        // under the image.
        Background = canvas.Capture(rect);
        BackupBuffer = Background;
    }
}

void TGIFCompositor::Paint(TGIFSubImage& frame, bool isFirst) {
    if (BackupBuffer.GetEmpty())
        PaintDirect(frame);
    else
        PaintBuffered(frame, isFirst);
}

void TGIFCompositor::PaintDirect(TGIFSubImage& frame) {
    frame.PaintTo(Canvas, Rect, Options & paTransparent, Options & paTile);
}

void TGIFCompositor::PaintBuffered(TGIFSubImage& frame, bool isFirst) {
    const TGIFDisposal disposal = frame.Disposal();
    const TGIFDisposal previous = std::exchange(PreviousDisposal, disposal);
    const bool clearsFirst = isFirst && (Options & paClearOnLoop);
    if (clearsFirst)
        RestoreBackground(frame);

    if (disposal < TGIFDisposal::RestorePrevious) {
        PaintThrough(BackupBuffer, frame);
        // Only the buffer loses the frame here; the canvas goes on showing it until the next one
        // is painted.
        if (disposal == TGIFDisposal::RestoreBackground)
            RestoreBackground(frame);
    } else if (disposal == TGIFDisposal::RestorePrevious && (Restores(previous) || clearsFirst)) {
        // The canvas may differ from BackupBuffer here, so the whole picture is shown again.
        // Painting into a copy keeps the frame out of BackupBuffer, and the next one starts from
        // the earlier picture.
        TBitmap frameBuffer = BackupBuffer;
        PaintThrough(frameBuffer, frame);
    } else if (disposal == TGIFDisposal::RestorePrevious && previous <= TGIFDisposal::Leave) {
        // The canvas still shows what BackupBuffer holds.
        PaintDirect(frame);
    }
}

void TGIFCompositor::PaintThrough(TBitmap& buffer, TGIFSubImage& frame) {
    TBitmapCanvas canvas(buffer);
    frame.PaintTo(canvas, buffer.GetBounds(), Options & paTransparent, Options & paTile);
    Canvas.StretchBitmap(Rect, buffer);
}

void TGIFCompositor::RestoreBackground(const TGIFSubImage& frame) {
    TBitmapCanvas canvas(BackupBuffer);
    const auto restore = [&](const TRect& area) {
        // Tiles can reach over the edges of the buffer.
        const TRect visible = Intersection(area, canvas.GetClipRect());
        if (Options & paTransparent)
            canvas.StretchBitmap(visible, TBitmapCanvas(Background).Capture(visible));
        else
            canvas.FillRect(visible, BackgroundColor);
    };
    if (Options & paTile)
        ForEachTile(frame.Image, canvas.GetClipRect(), frame.BoundsRect(), restore);
    else
        restore(frame.CoveredRect(canvas.GetClipRect()));
}

} // namespace folvanex
