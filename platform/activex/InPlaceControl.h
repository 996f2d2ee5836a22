#pragma once

#include "platform/activex/ViewableControl.h"

namespace folvanex {

/// The part of an ActiveX control that puts its window into the container's. It has no menus, tools or accelerators.
class TInPlaceControl : public TImplements<TViewableControl, IOleInPlaceObject, IOleInPlaceActiveObject> {
public:
    using TImplements::TImplements;

    // IOleWindow
    STDMETHODIMP GetWindow(HWND* result) override;
    STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

    // IOleInPlaceObject
    STDMETHODIMP InPlaceDeactivate() override;
    STDMETHODIMP UIDeactivate() override;
    STDMETHODIMP SetObjectRects(LPCRECT position, LPCRECT clip) override;
    STDMETHODIMP ReactivateAndUndo() override { return INPLACE_E_NOTUNDOABLE; }

    // IOleInPlaceActiveObject
    STDMETHODIMP TranslateAccelerator(MSG*) override { return S_FALSE; }
    STDMETHODIMP OnFrameWindowActivate(BOOL) override { return S_OK; }
    STDMETHODIMP OnDocWindowActivate(BOOL) override { return S_OK; }
    STDMETHODIMP ResizeBorder(LPCRECT, IOleInPlaceUIWindow*, BOOL) override { return S_OK; }
    STDMETHODIMP EnableModeless(BOOL) override { return S_OK; }

protected:
    // Each does nothing in the state that it leads to, and raises if the container refuses.
    void InPlaceActivate();
    void UIActivate();

    TComPtr<IOleClientSite> ClientSite;

private:
    void OpenWindow(IOleInPlaceSite& site);
    /// Tells the container's frame and document window which object has the user's attention: this one, or none.
    void AnnounceActiveObject(IOleInPlaceActiveObject* object);

    // Null unless the control is active. The container need not have the last two.
    TComPtr<IOleInPlaceSite> InPlaceSite;
    TComPtr<IOleInPlaceFrame> Frame;
    TComPtr<IOleInPlaceUIWindow> DocumentWindow;
    bool UIActive = false;
};

} // namespace folvanex
