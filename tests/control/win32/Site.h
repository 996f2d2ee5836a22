/*
 * Plays the part of an OLE container: it owns a form, hands out that form's window and agrees to
 * in-place activation. Save requests and activation changes are appended to one public log, so a
 * test can read the order of calls as a string. Ambient properties and the control's events both
 * arrive through Invoke, which knows a single id and reports other ids as not found.
 */
#pragma once

#include "tests/control/win32/Module.h"

namespace folvanex {

/// A visible window to put a control in.
TOwnedHandle<HWND, DestroyWindow> NewForm();

/// The least container that can activate a control in place. It also serves as a sink for the control's events.
class TSite final : public TImplements<TComObject, IOleClientSite, IOleInPlaceSite, IPDFDocEvents> {
public:
    // The reference taken here is not given back in this class, so a control that balances its own
    // AddRef and Release calls cannot use up the last one.
    explicit TSite(bool userMode) : UserMode(userMode) { AddRef(); }

    STDMETHODIMP SaveObject() override { return Note("save"); }
    STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
    STDMETHODIMP GetContainer(IOleContainer**) override { return E_NOTIMPL; }
    STDMETHODIMP ShowObject() override { return S_OK; }
    STDMETHODIMP OnShowWindow(BOOL) override { return S_OK; }
    STDMETHODIMP RequestNewObjectLayout() override { return E_NOTIMPL; }

    STDMETHODIMP GetWindow(HWND* result) override { return Answer(result, Form.get()); }
    STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP CanInPlaceActivate() override { return S_OK; }
    // A control that is placed, made UI active and then taken down in reverse order leaves "+place
    // +ui -ui -place " in the log.
    STDMETHODIMP OnInPlaceActivate() override { return Note("+place"); }
    STDMETHODIMP OnUIActivate() override { return Note("+ui"); }
    STDMETHODIMP OnUIDeactivate(BOOL) override { return Note("-ui"); }
    STDMETHODIMP OnInPlaceDeactivate() override { return Note("-place"); }
    STDMETHODIMP GetWindowContext(IOleInPlaceFrame**, IOleInPlaceUIWindow**, RECT* position, RECT* clip,
                                  OLEINPLACEFRAMEINFO*) override;
    STDMETHODIMP Scroll(SIZE) override { return E_NOTIMPL; }
    STDMETHODIMP DiscardUndoState() override { return S_OK; }
    STDMETHODIMP DeactivateAndUndo() override { return E_NOTIMPL; }
    STDMETHODIMP OnPosRectChange(LPCRECT) override { return S_OK; }

    STDMETHODIMP GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS*, VARIANT* result, EXCEPINFO*, UINT*) override;

    TOwnedHandle<HWND, DestroyWindow> Form = NewForm();
    /// The notifications so far, each followed by a space.
    std::string Log;

private:
    HRESULT Note(std::string_view event);

    bool UserMode;
};

} // namespace folvanex
