#include "platform/activex/ChildWindow.h"

#include "platform/activex/ComServer.h"
#include "platform/activex/ErrorBoundary.h"
#include "platform/win32/DeviceCanvas.h"
#include "platform/win32/GDI.h"

#include <mutex>

namespace folvanex {
namespace {

// Windows keeps a module's window classes when the module is unloaded, so the last user unregisters ours.
constexpr const wchar_t* WindowClassName = L"FolvaneXControl";
std::mutex WindowClassLock;
int WindowClassUsers = 0;

void AcquireWindowClass(WNDPROC procedure) {
    const std::lock_guard lock(WindowClassLock);
    WNDCLASSW description{};
    description.lpfnWndProc = procedure;
    description.hInstance = ComServer.Module;
    description.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    description.lpszClassName = WindowClassName;
    if (WindowClassUsers == 0 && RegisterClassW(&description) == 0)
        RaiseGDIError();
    ++WindowClassUsers;
}

void ReleaseWindowClass() {
    const std::lock_guard lock(WindowClassLock);
    if (--WindowClassUsers == 0)
        UnregisterClassW(WindowClassName, ComServer.Module);
}

} // namespace

TChildWindow::TChildWindow(TCustomControl& control) : Control(control) {
    Control.Window = this;
}

TChildWindow::~TChildWindow() {
    Close();
    Control.Window = nullptr;
    if (UsesWindowClass)
        ReleaseWindowClass();
}

void TChildWindow::Open(HWND parent) {
    Close();
    Parent = parent;
    Control.CreateWnd();
}

void TChildWindow::Close() {
    Parent = nullptr;
    if (HWND window = std::exchange(Handle, nullptr)) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        DestroyWindow(window);
    }
}

void TChildWindow::CreateHandle() {
    if (!UsesWindowClass)
        AcquireWindowClass(WindowProc);
    UsesWindowClass = true;
    Handle = CheckGDIHandle(CreateWindowExW(0, WindowClassName, L"", WS_CHILD | WS_CLIPSIBLINGS, 0, 0, 0, 0,
                                            Parent ? Parent : HWND_MESSAGE, nullptr, ComServer.Module, nullptr));
    SetWindowLongPtrW(Handle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

void TChildWindow::Place(const RECT& position, const RECT& clip) {
    const TRect offered = ToRect(position);
    Control.SetSize(offered.Width(), offered.Height());
    if (!GetHandle())
        return;
    SetWindowPos(Handle, nullptr, offered.Left, offered.Top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);

    const TRect bounds = RectAt(offered.Left, offered.Top, Control.GetWidth(), Control.GetHeight());
    const TRect shown = Intersection(bounds, ToRect(clip));
    RECT region = ToWindowsRect(shown);
    OffsetRect(&region, -bounds.Left, -bounds.Top);
    // The window takes the region over.
    SetWindowRgn(Handle, shown == bounds ? nullptr : CreateRectRgnIndirect(&region), TRUE);
    ControlChanged();
}

void TChildWindow::ControlChanged() {
    if (!GetHandle())
        return;
    EnableWindow(Handle, Control.GetEnabled());
    SetWindowPos(Handle, nullptr, 0, 0, Control.GetWidth(), Control.GetHeight(),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | (Control.IsShowing() ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
}

TBitmap TChildWindow::Render() {
    if (!Handle)
        Open(nullptr);
    TBitmap picture(pf24bit, Control.GetWidth(), Control.GetHeight());
    TBitmapCanvas canvas(picture);
    canvas.FillRect(picture.GetBounds(), GetSysColor(COLOR_BTNFACE));
    Control.Paint(canvas);
    return picture;
}

TBitmap TChildWindow::LoadBitmapResource(std::u16string_view name) {
    HANDLE loaded = LoadImageW(ComServer.Module, ToWindowsText(name).c_str(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
    const TGDIObject<HBITMAP> bitmap(static_cast<HBITMAP>(CheckGDIHandle(loaded)));
    return BitmapFromHandle(bitmap.get());
}

void TChildWindow::Paint() {
    PAINTSTRUCT paint{};
    TDeviceCanvas canvas(BeginPaint(Handle, &paint));
    Guard([&] {
        TBitmap picture = Render();
        canvas.Draw(0, 0, picture);
    });
    EndPaint(Handle, &paint);
}

LRESULT TChildWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<TChildWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self && message == WM_PAINT) {
        self->Paint();
        return 0;
    }
    // A container may destroy its own window, and ours with it, before it closes the control.
    if (self && message == WM_NCDESTROY)
        self->Handle = nullptr;
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace folvanex
