#pragma once

#include "imaging/gif/Frame.h"
#include "imaging/gif/Settings.h"

namespace folvanex {

/// Paints an image's frames one over the other within a rectangle of a canvas, as their disposal methods say.
class TGIFCompositor {
public:
    TGIFCompositor(TGIFImage& image, TCanvas& canvas, TGIFPaintOptions options, const TRect& rect);

    const TCanvas& GetCanvas() const { return Canvas; }
    bool Targets(const TCanvas& canvas, const TRect& rect) const { return &canvas == &Canvas && rect == Rect; }

    void Paint(TGIFSubImage& frame, bool isFirst);

private:
    void PaintDirect(TGIFSubImage& frame);
    void PaintBuffered(TGIFSubImage& frame, bool isFirst);
    /// Paints the frame into `buffer` and shows the result.
    void PaintThrough(TBitmap& buffer, TGIFSubImage& frame);
    /// Takes the frame's area in BackupBuffer back to the background.
    void RestoreBackground(const TGIFSubImage& frame);

    TCanvas& Canvas;
    const TRect Rect;
    const TGIFPaintOptions Options;
    const TColor BackgroundColor;
    /// What lay under the image.
    TBitmap Background;
    /// The picture that the next frame is painted over. Empty if no frame is ever taken away again.
    TBitmap BackupBuffer;
    TGIFDisposal PreviousDisposal = TGIFDisposal::Leave;
};

} // namespace folvanex
