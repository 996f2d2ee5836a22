/*
 * Shows a modal dialog built from a resource template. ShowModal disables the thread's other
 * windows and passes the object to DialogProc, which stores it in the dialog on WM_INITDIALOG and
 * hands later messages to HandleMessage. LayOut then sets fonts, sizes and positions in code,
 * scaled to the screen. The object owns the fonts and the bitmap and outlives the dialog that uses
 * them.
 */
#include "control/About1.h"

#include "control/Resources.h"
#include "platform/activex/ComServer.h"
#include "platform/win32/GDI.h"

#include <shellapi.h>

#include <array>
#include <optional>
#include <vector>

namespace folvanex {
namespace {

/// Lengths in this file are in pixels at 96 to the inch.
int Scaled(int length) {
    // At 120 dots to the inch, 75 becomes 93.75, which MulDiv rounds to 94.
    return MulDiv(length, ScreenDpi(), 96);
}

using TItemText = std::array<wchar_t, 64>;

TItemText TextOfItem(HWND item) {
    TItemText text{};
    // Cuts the text after 63 characters to leave room for the terminator. An item without text
    // gives an empty string.
    GetWindowTextW(item, text.data(), int{text.size()});
    return text;
}

TGDIObject<HFONT> MakeFont(int height, int weight, bool underline) {
    // A negative height asks for the height of the characters; a positive one would mean the cell,
    // which includes the internal leading.
    return TGDIObject<HFONT>(CheckGDIHandle(CreateFontW(-Scaled(height), 0, 0, 0, weight, FALSE, underline, FALSE,
                                                        DEFAULT_CHARSET, 0, 0, 0, 0, L"MS Sans Serif")));
}

/// The toolbox bitmap, with the buttons' colour for its light grey background.
TGDIObject<HBITMAP> LoadGlyph() {
    HANDLE glyph = LoadImageW(ComServer.Module, MAKEINTRESOURCEW(IDB_TOOLBOX), IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS);
    return TGDIObject<HBITMAP>(static_cast<HBITMAP>(CheckGDIHandle(glyph)));
}

void Place(HWND item, int left, int top, int width, int height) {
    MoveWindow(item, Scaled(left), Scaled(top), Scaled(width), Scaled(height), FALSE);
}

/// A label takes the size of its text.
void PlaceLabel(HWND label, int left, int top, HFONT font) {
    const TScreenDC screen(GetDC(nullptr));
    const TSavedDC saved(screen.get());
    // The measurement below uses the font selected here, so it must be the one that the label
    // gets.
    SelectObject(screen.get(), font);
    RECT text{};
    DrawTextW(screen.get(), TextOfItem(label).data(), -1, &text, DT_CALCRECT | DT_SINGLELINE);
    SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    // The measured size is already in screen pixels; only the position still needs scaling.
    MoveWindow(label, Scaled(left), Scaled(top), text.right, text.bottom, FALSE);
}

void CenterOnScreen(HWND window, int clientWidth, int clientHeight) {
    RECT frame{0, 0, Scaled(clientWidth), Scaled(clientHeight)};
    // Grows the client area by the border and caption. The left and top edges turn negative, so
    // only the width and height of the result are used.
    AdjustWindowRectEx(&frame, GetWindowLongW(window, GWL_STYLE), FALSE, GetWindowLongW(window, GWL_EXSTYLE));
    const TRect size = ToRect(frame);
    MoveWindow(window, (GetSystemMetrics(SM_CXSCREEN) - size.Width()) / 2,
               (GetSystemMetrics(SM_CYSCREEN) - size.Height()) / 2, size.Width(), size.Height(), FALSE);
}

/// Disables the thread's visible top-level windows that are enabled, as a modal dialog must, until it ends.
class TDisabledWindows {
public:
    TDisabledWindows() { EnumThreadWindows(GetCurrentThreadId(), Disable, reinterpret_cast<LPARAM>(this)); }
    // A copy would enable the same windows again when it ended, while the dialog could still be
    // open.
    TDisabledWindows(const TDisabledWindows&) = delete;
    TDisabledWindows& operator=(const TDisabledWindows&) = delete;
    ~TDisabledWindows() {
        // Windows that were already disabled are not in the list and so stay disabled.
        for (HWND window : Windows)
            EnableWindow(window, TRUE);
    }

private:
    static BOOL CALLBACK Disable(HWND window, LPARAM self) noexcept try {
        if (IsWindowVisible(window) && IsWindowEnabled(window)) {
            // Recorded before it is disabled: if the list cannot grow, this window is still
            // enabled, and those before it are in the list to be restored.
            reinterpret_cast<TDisabledWindows*>(self)->Windows.push_back(window);
            EnableWindow(window, FALSE);
        }
        return TRUE;
    } catch (const std::bad_alloc&) {
        // Ends the enumeration, as an exception must not pass through the system's code that calls
        // this.
        return FALSE;
    }

    std::vector<HWND> Windows;
};

class TPDFDocAbout {
public:
    void ShowModal() {
        HWND owner = GetActiveWindow();
        // Done before the dialog exists, so that the dialog is not among the disabled windows. If
        // creating it fails, the destructor of this member enables them again.
        Disabled.emplace();
        if (DialogBoxParamW(ComServer.Module, L"TPDFDOCABOUT", owner, DialogProc, reinterpret_cast<LPARAM>(this)) == -1)
            RaiseGDIError();
    }

private:
    static INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) noexcept;
    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void LayOut(HWND dialog);
    void Command(int id);
    HBRUSH ColorLabel(HDC context, HWND label) const;

    void lblLinkClick() const {
        // The label's own text is the address to open, so it must fit TextOfItem's 63 characters.
        ShellExecuteW(nullptr, L"open", TextOfItem(lblLink).data(), nullptr, nullptr, SW_HIDE);
    }
    static void lblLinkMouseMove() { SetCursor(LoadCursorW(nullptr, IDC_HAND)); }
    static void FormMouseMove() { SetCursor(LoadCursorW(nullptr, IDC_ARROW)); }

    // The controls only borrow this bitmap and the fonts below, which must therefore last until
    // DialogBoxParamW returns.
    const TGDIObject<HBITMAP> Glyph = LoadGlyph();
    const TGDIObject<HFONT> NameFont = MakeFont(13, FW_BOLD, false);
    const TGDIObject<HFONT> TextFont = MakeFont(11, FW_NORMAL, false);
    const TGDIObject<HFONT> LinkFont = MakeFont(11, FW_NORMAL, true);
    HWND Form = nullptr;
    HWND CtlImage = nullptr;
    HWND NameLbl = nullptr;
    HWND DescLbl = nullptr;
    HWND lblLink = nullptr;
    HWND OkBtn = nullptr;
    // Optional, so that Command can enable the windows before this object ends.
    std::optional<TDisabledWindows> Disabled;
};

INT_PTR TPDFDocAbout::DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        reinterpret_cast<TPDFDocAbout*>(lParam)->LayOut(dialog);
        return TRUE;
    }
    // Null for messages that arrive before WM_INITDIALOG, such as WM_SETFONT; these get the
    // default handling.
    auto* self = reinterpret_cast<TPDFDocAbout*>(GetWindowLongPtrW(dialog, DWLP_USER));
    return self ? self->HandleMessage(message, wParam, lParam) : FALSE;
}

INT_PTR TPDFDocAbout::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND: Command(LOWORD(wParam)); return TRUE;
    case WM_CTLCOLORSTATIC:
        // The brush is returned directly, as this message is one of the few whose result does not
        // go through DWLP_MSGRESULT.
        return reinterpret_cast<INT_PTR>(ColorLabel(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam)));
    case WM_SETCURSOR:
        if (reinterpret_cast<HWND>(wParam) == lblLink)
            lblLinkMouseMove();
        else
            FormMouseMove();
        // Returning TRUE only says that the message was handled; its result goes here. A result of
        // TRUE stops further processing, which could set the cursor again.
        SetWindowLongPtrW(Form, DWLP_MSGRESULT, TRUE);
        return TRUE;
    default: return FALSE;
    }
}

void TPDFDocAbout::LayOut(HWND dialog) {
    Form = dialog;
    CtlImage = GetDlgItem(Form, IDC_IMAGE);
    NameLbl = GetDlgItem(Form, IDC_NAME);
    DescLbl = GetDlgItem(Form, IDC_DESCRIPTION);
    lblLink = GetDlgItem(Form, IDC_LINK);
    OkBtn = GetDlgItem(Form, IDOK);

    // Comes before Place, because a static control can resize itself to the bitmap it is given.
    SendMessageW(CtlImage, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(Glyph.get()));
    Place(CtlImage, 16, 24, 26, 26);
    PlaceLabel(NameLbl, 48, 24, NameFont.get());
    PlaceLabel(DescLbl, 48, 42, TextFont.get());
    PlaceLabel(lblLink, 0, 0, LinkFont.get());
    Place(OkBtn, 144, 96, 75, 25);
    CenterOnScreen(Form, 358, 128);
}

void TPDFDocAbout::Command(int id) {
    // A click on the link leaves the dialog open. Escape and the close box arrive as IDCANCEL and
    // end it just as the button does.
    if (id == IDC_LINK) {
        lblLinkClick();
    } else if (id == IDOK || id == IDCANCEL) {
        // While the dialog is still there, so that the window that it was shown over becomes active again.
        Disabled.reset();
        EndDialog(Form, IDOK);
    }
}

HBRUSH TPDFDocAbout::ColorLabel(HDC context, HWND label) const {
    SetTextColor(context, label == lblLink ? MakeColor(0, 0, 255) : GetSysColor(COLOR_BTNTEXT));
    // The same colour as the brush returned below, so that no box shows behind the text.
    SetBkColor(context, GetSysColor(COLOR_BTNFACE));
    // The system owns this brush, so it can be returned for each message without being deleted.
    return GetSysColorBrush(COLOR_BTNFACE);
}

} // namespace

void ShowAboutBox() {
    TPDFDocAbout().ShowModal();
}

} // namespace folvanex
