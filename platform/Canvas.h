#pragma once

#include "platform/Bitmap.h"

namespace folvanex {

/// Something to draw on. Whatever falls outside its clip rectangle is dropped.
class TCanvas {
public:
    virtual ~TCanvas() = default;

    virtual TRect GetClipRect() const = 0;
    /// False once the surface behind the canvas has gone.
    virtual bool IsValid() const = 0;

    virtual void FillRect(const TRect& rect, TColor color) = 0;
    virtual void StretchBitmap(const TRect& rect, const TBitmap& bitmap) = 0;
    /// `mask` is a pf1bit bitmap of the same size; where its bit is set, the canvas keeps its pixel.
    virtual void StretchMasked(const TRect& rect, const TBitmap& bitmap, const TBitmap& mask) = 0;
    /// A pf24bit copy of what `rect` shows.
    virtual TBitmap Capture(const TRect& rect) = 0;

    /// Draws a picture at its own size.
    void Draw(int x, int y, TGraphic& graphic) {
        graphic.Draw(*this, RectAt(x, y, graphic.GetWidth(), graphic.GetHeight()));
    }
};

/// Draws into a bitmap, which must outlive it.
class TBitmapCanvas : public TCanvas {
public:
    explicit TBitmapCanvas(TBitmap& target) : Target(target) {}

    TRect GetClipRect() const override { return Target.GetBounds(); }
    bool IsValid() const override { return true; }

    void FillRect(const TRect& rect, TColor color) override;
    void StretchBitmap(const TRect& rect, const TBitmap& bitmap) override { Stretch(rect, bitmap, nullptr); }
    void StretchMasked(const TRect& rect, const TBitmap& bitmap, const TBitmap& mask) override;
    TBitmap Capture(const TRect& rect) override;

private:
    void Stretch(const TRect& rect, const TBitmap& bitmap, const TBitmap* mask);

    TBitmap& Target;
};

} // namespace folvanex
