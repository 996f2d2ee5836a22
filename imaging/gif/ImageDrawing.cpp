/*
 * Draws the image on a canvas, either as its first frame or as an animation. Unless paDirect is
 * set, an animation is played into the cached bitmap, and drawing copies that bitmap to the
 * canvas. Painters that run on after the call are launched by StartAnimation, and they are stopped
 * before the bitmap and the canvas they draw on are freed.
 */
#include "imaging/GIFImage_7.h"

namespace folvanex {
namespace {

/// Keeps a flag set while it lives.
class TRaisedFlag {
public:
    explicit TRaisedFlag(bool& flag) : Flag(flag) { Flag = true; }
    // The destructor of a copy would clear the flag while the original still needs it.
    TRaisedFlag(const TRaisedFlag&) = delete;
    TRaisedFlag& operator=(const TRaisedFlag&) = delete;
    ~TRaisedFlag() { Flag = false; }

private:
    bool& Flag;
};

} // namespace

TBitmap* TGIFImage::GetFirstFrameBitmap() {
    if (GetEmpty())
        return nullptr;
    if (RenderedBitmap)
        return RenderedBitmap.get();

    TGIFSubImage& first = Frames[0];
    TBitmap bitmap;
    // A frame of the screen's size is taken over directly. A smaller one is painted at its place
    // on a white bitmap, and the target equals the screen's size, so nothing is scaled.
    if (first.GetWidth() == GetWidth() && first.GetHeight() == GetHeight()) {
        bitmap.Assign(&first);
    } else {
        bitmap = NewBitmap();
        TBitmapCanvas canvas(bitmap);
        first.PaintTo(canvas, bitmap.GetBounds(), false, false);
    }
    KeepBitmap(bitmap);
    return RenderedBitmap.get();
}

TBitmap TGIFImage::NewBitmap() const {
    // The bitmap needs no palette, but an image that has no colours at all must fail here.
    SharedPalette();
    TBitmap bitmap(pf24bit, GetWidth(), GetHeight());
    for (int y = 0; y < bitmap.GetHeight(); ++y) {
        const TWritableSpan row = bitmap.WritableScanLine(y);
        std::fill(row.begin(), row.end(), uint8_t{0xFF});
    }
    return bitmap;
}

void TGIFImage::KeepBitmap(const TBitmap& bitmap) {
    RenderedBitmap = std::make_unique<TBitmap>(bitmap);
    // Changes made to the cached bitmap by others are passed on as changes of the image.
    RenderedBitmap->OnChange = [this](const TPersistent& sender) { Changed(sender); };
    RenderedCanvas.emplace(*RenderedBitmap);
}

void TGIFImage::FreeBitmap() {
    // The painter may still be drawing on the canvas, and the canvas refers to the bitmap, so they
    // are released in this order.
    StopActivePainter();
    RenderedCanvas.reset();
    RenderedBitmap.reset();
}

void TGIFImage::Draw(TCanvas& canvas, const TRect& rect) {
    // Starting an animation handles events, which may ask for another drawing. That nested call
    // returns here.
    if (Drawing || GetEmpty())
        return;
    const TRaisedFlag drawing(Drawing);
    // A still picture needs no painter. An animation with a bitmap is only copied, as its painter
    // keeps the bitmap up to date; otherwise a new one starts unless the active painter already
    // serves this canvas and rectangle.
    if (Frames.Count() == 1 || !(PaintOptions & paAnimate))
        Frames[0].PaintTo(canvas, rect, PaintOptions & paTransparent, PaintOptions & paTile);
    else if (RenderedBitmap && !(PaintOptions & paDirect))
        PaintTiles(canvas, rect);
    else if (!ActivePainter || !ActivePainter->IsPainting(canvas, rect))
        StartAnimation(canvas, rect);
}

void TGIFImage::StartAnimation(TCanvas& canvas, const TRect& rect) {
    FreeBitmap();
    if (PaintOptions & paDirect) {
        // A null result means that nothing is left to launch: there was nothing to paint, or the
        // painter has already played to its end.
        if (StartPainter(ActivePainter, canvas, PaintOptions, rect))
            ActivePainter->Launch();
        return;
    }

    KeepBitmap(NewBitmap());
    const TRect screen = RenderedBitmap->GetBounds();
    // The animation starts from what the canvas shows now, so the background remains visible
    // through transparent pixels.
    RenderedCanvas->StretchBitmap(screen, canvas.Capture(rect));
    // Without paAsync the whole animation has played when this returns, and the bitmap holds its last frame.
    if (TGIFPainter* painter = StartPainter(ActivePainter, *RenderedCanvas, PaintOptions, screen)) {
        painter->Launch();
        painter->SynchronizeUntil([painter] { return painter->HasStarted(); });
    }
    // An event may have reset the image.
    if (RenderedBitmap)
        PaintTiles(canvas, rect);
}

void TGIFImage::PaintTiles(TCanvas& canvas, const TRect& rect) const {
    const auto paint = [&](const TRect& area) { canvas.StretchBitmap(area, *RenderedBitmap); };
    if (PaintOptions & paTile)
        ForEachTile(*this, rect, {0, 0, GetWidth(), GetHeight()}, paint);
    else
        paint(rect);
}

TGIFPainter* TGIFImage::StartPainter(TGIFPainter*& painter, TCanvas& canvas, TGIFPaintOptions options,
                                     const TRect& rect) {
    painter = nullptr;
    if (GetEmpty() || rect.IsEmpty())
        return nullptr;
    // A single frame has nothing to animate, so it is painted within this call even if paAsync was
    // asked for.
    if (Frames.Count() == 1)
        options &= ~(paAsync | paAnimate);
    // The shared pointer keeps the painter alive while it plays, even if it is stopped and
    // unlinked meanwhile.
    const std::shared_ptr<TGIFPainter> created = TGIFPainter::CreateLinked(painter, *this, canvas, options, rect);
    if (options & paAsync)
        return painter;
    created->Play();
    return nullptr;
}

void TGIFImage::StopActivePainter() {
    if (ActivePainter)
        ActivePainter->Stop();
}

void TGIFImage::StopPainters() {
    // Stopping a painter has to take it off the list, or this loop would not end. The local
    // pointer keeps it alive until Stop has returned.
    while (const std::shared_ptr<TGIFPainter> painter = PainterList.Last())
        painter->Stop();
    FreeBitmap();
}

} // namespace folvanex
