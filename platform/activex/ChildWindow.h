#pragma once

#include "platform/Control.h"
#include "platform/win32/WinAPI.h"

namespace folvanex {

/// A control's window. It exists only once it is needed, so a control that is merely scripted never has one.
class TChildWindow final : public TControlWindow {
public:
    /// Becomes the window of `control`, which must outlive it.
    explicit TChildWindow(TCustomControl& control);
    TChildWindow(const TChildWindow&) = delete;
    TChildWindow& operator=(const TChildWindow&) = delete;
    ~TChildWindow() override;

    /// Null unless the window is inside a container's.
    HWND GetHandle() const { return Parent ? Handle : nullptr; }

    /// Replaces the window by one inside `parent`.
    void Open(HWND parent);
    void Close();
    /// Both rectangles are in the parent's coordinates. The control has the last word on its size.
    void Place(const RECT& position, const RECT& clip);

    /// What the control looks like. If it has no window yet, it gets one that is parked out of sight.
    TBitmap Render();

    void CreateHandle() override;
    void ControlChanged() override;
    TBitmap LoadBitmapResource(std::u16string_view name) override;

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Paint();

    TCustomControl& Control;
    HWND Parent = nullptr;
    HWND Handle = nullptr;
    bool UsesWindowClass = false;
};

} // namespace folvanex
