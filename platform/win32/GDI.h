#pragma once

#include "platform/Bitmap.h"
#include "platform/win32/WinAPI.h"

namespace folvanex {

inline void ReleaseScreenDC(HDC context) {
    ReleaseDC(nullptr, context);
}

template <class Handle>
using TGDIObject = TOwnedHandle<Handle, DeleteObject>;
using TScreenDC = TOwnedHandle<HDC, ReleaseScreenDC>;
using TMemoryDC = TOwnedHandle<HDC, DeleteDC>;

/// Raises EOutOfResources with the system's text for the last error.
[[noreturn]] void RaiseGDIError();

template <class Handle>
Handle CheckGDIHandle(Handle handle) {
    if (!handle)
        RaiseGDIError();
    return handle;
}

/// Puts back a device context's settings and selected objects when it goes out of scope.
class TSavedDC {
public:
    explicit TSavedDC(HDC context) : Context(context), State(SaveDC(context)) {}
    TSavedDC(const TSavedDC&) = delete;
    TSavedDC& operator=(const TSavedDC&) = delete;
    ~TSavedDC() { RestoreDC(Context, State); }

private:
    HDC Context;
    int State;
};

/// The screen's logical pixels per inch.
inline int ScreenDpi() {
    const TScreenDC screen(GetDC(nullptr));
    return screen ? GetDeviceCaps(screen.get(), LOGPIXELSY) : USER_DEFAULT_SCREEN_DPI;
}

inline TRect ToRect(const RECT& rect) {
    return {rect.left, rect.top, rect.right, rect.bottom};
}

inline RECT ToWindowsRect(const TRect& rect) {
    return {rect.Left, rect.Top, rect.Right, rect.Bottom};
}

/// Copies a GDI bitmap. Monochrome bitmaps and DIB sections with a colour table keep their format; the rest arrive as
/// pf24bit.
TBitmap BitmapFromHandle(HBITMAP handle);

} // namespace folvanex
