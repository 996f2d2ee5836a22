/*
 * Moves a control between three states: inactive, active in place with a window inside the
 * container's, and UI-active with the focus. UIActivate passes through the second state on its
 * way, and InPlaceDeactivate undoes both steps. A non-null InPlaceSite marks the control as
 * active.
 */
#include "platform/activex/InPlaceControl.h"

// A container may call back, and even deactivate the control, from within any notification. So the state changes
// before the container hears of it, and calls go through references of their own.

namespace folvanex {

HRESULT TInPlaceControl::GetWindow(HWND* result) {
    return Window.GetHandle() ? Answer(result, Window.GetHandle()) : Decline(result, E_FAIL);
}

void TInPlaceControl::InPlaceActivate() {
    if (InPlaceSite)
        return;
    const TComPtr<IOleClientSite> clientSite = ClientSite;
    const TComPtr<IOleInPlaceSite> site = Query<IOleInPlaceSite>(clientSite.Get());
    if (!site || site->CanInPlaceActivate() != S_OK)
        throw EOleError(OLEOBJ_E_INVALIDVERB);

    InPlaceSite = site;
    try {
        OleCheck(site->OnInPlaceActivate());
        OpenWindow(*site.Get());
    } catch (...) {
        // InPlaceSite is already set, so this also undoes an activation that got only halfway.
        InPlaceDeactivate();
        throw;
    }
    clientSite->ShowObject();
}

void TInPlaceControl::OpenWindow(IOleInPlaceSite& site) {
    HWND parent = nullptr;
    RECT position{};
    RECT clip{};
    OLEINPLACEFRAMEINFO frameInfo{};
    frameInfo.cb = sizeof frameInfo;
    OleCheck(site.GetWindow(&parent));
    OleCheck(site.GetWindowContext(Frame.ReleaseAndGetAddressOf(), DocumentWindow.ReleaseAndGetAddressOf(), &position,
                                   &clip, &frameInfo));
    Window.Open(parent);
    Window.Place(position, clip);
}

void TInPlaceControl::UIActivate() {
    InPlaceActivate();
    const TComPtr<IOleInPlaceSite> site = InPlaceSite;
    // The site can be null even now, if the container deactivated the control during
    // InPlaceActivate.
    if (!site || UIActive)
        return;
    UIActive = true;
    if (const HRESULT status = site->OnUIActivate(); FAILED(status)) {
        UIActive = false;
        throw EOleError(status);
    }
    AnnounceActiveObject(this);
    SetFocus(Window.GetHandle());
}

void TInPlaceControl::AnnounceActiveObject(IOleInPlaceActiveObject* object) {
    // The list holds references of its own, so both windows outlast a callback that resets the
    // members.
    for (const TComPtr<IOleInPlaceUIWindow>& window : {TComPtr<IOleInPlaceUIWindow>(Frame.Get()), DocumentWindow}) {
        if (!window)
            continue;
        window->SetActiveObject(object, nullptr);
        // A null border space says that the object needs no room for tools.
        if (object)
            window->SetBorderSpace(nullptr);
    }
}

HRESULT TInPlaceControl::UIDeactivate() {
    const TComPtr<IOleInPlaceSite> site = InPlaceSite;
    // Clearing the flag in the test makes a nested call from the container do nothing.
    if (site && std::exchange(UIActive, false)) {
        AnnounceActiveObject(nullptr);
        site->OnUIDeactivate(FALSE);
    }
    return S_OK;
}

HRESULT TInPlaceControl::InPlaceDeactivate() {
    // The container may drop its last reference during the notifications below.
    const TComPtr<IUnknown> keepAlive = Controller();
    // Must come first, as it needs the site, the frame and the document window that are let go of
    // below.
    UIDeactivate();
    if (const TComPtr<IOleInPlaceSite> site = std::exchange(InPlaceSite, nullptr)) {
        Frame.Reset();
        DocumentWindow.Reset();
        Window.Close();
        site->OnInPlaceDeactivate();
    }
    return S_OK;
}

HRESULT TInPlaceControl::SetObjectRects(LPCRECT position, LPCRECT clip) {
    // Some containers pass no clipping rectangle.
    return Guard([&] { Window.Place(Required(position), clip ? *clip : Required(position)); });
}

} // namespace folvanex
