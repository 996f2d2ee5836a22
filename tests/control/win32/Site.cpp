/*
 * Builds the popup form and gives the site's longer answers: where a control sits in the form,
 * which ambient property exists, and how a notification joins the log.
 */
#include "tests/control/win32/Site.h"

namespace folvanex {

TOwnedHandle<HWND, DestroyWindow> NewForm() {
    TOwnedHandle<HWND, DestroyWindow> form(
        CreateWindowExW(WS_EX_TOPMOST, L"Static", L"", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr));
    // For an active window, Wine would wait seconds for a window manager that is not there.
    ShowWindow(form.get(), SW_SHOWNOACTIVATE);
    return form;
}

HRESULT TSite::GetWindowContext(IOleInPlaceFrame**, IOleInPlaceUIWindow**, RECT* position, RECT* clip,
                                OLEINPLACEFRAMEINFO*) {
    *position = {10, 20, 110, 90};
    // The borderless popup has a client area of 200 by 100, so the 100 by 70 position lies wholly
    // inside the clip.
    GetClientRect(Form.get(), clip);
    return S_OK;
}

HRESULT TSite::Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS*, VARIANT* result, EXCEPINFO*, UINT*) {
    if (id != DISPID_AMBIENT_USERMODE)
        return DISP_E_MEMBERNOTFOUND;
    result->vt = VT_BOOL;
    result->boolVal = UserMode ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
}

HRESULT TSite::Note(std::string_view event) {
    Log.append(event).append(" ");
    return S_OK;
}

} // namespace folvanex
