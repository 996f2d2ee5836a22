#pragma once

#include "platform/Canvas.h"
#include "platform/win32/WinAPI.h"

namespace folvanex {

/// Draws onto a device context that it does not own, and leaves the context's settings as it found them.
class TDeviceCanvas : public TCanvas {
public:
    explicit TDeviceCanvas(HDC context) : Context(context) {}

    HDC GetHandle() const { return Context; }

    TRect GetClipRect() const override;
    bool IsValid() const override;

    void FillRect(const TRect& rect, TColor color) override;
    void StretchBitmap(const TRect& rect, const TBitmap& bitmap) override { Blit(rect, bitmap, SRCCOPY); }
    void StretchMasked(const TRect& rect, const TBitmap& bitmap, const TBitmap& mask) override;
    TBitmap Capture(const TRect& rect) override;

private:
    void Blit(const TRect& rect, const TBitmap& bitmap, DWORD operation);

    HDC Context;
};

/// Lets `draw` use GDI within `rect` of any canvas, in the canvas's coordinates.
void DrawWithGDI(TCanvas& canvas, const TRect& rect, const std::function<void(HDC)>& draw);

} // namespace folvanex
