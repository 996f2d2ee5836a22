#pragma once

#include "platform/activex/InPlaceControl.h"

namespace folvanex {

class TActiveXControlFactory;

/// Presents a TCustomControl to a container, or to a script that is none. Its base classes add one job each:
/// TComObject, TAutoObject, TPersistentControl, TViewableControl, TInPlaceControl. This one adds the embedding.
class TActiveXControl : public TImplements<TInPlaceControl, IOleObject, IOleControl, ISpecifyPropertyPages>,
                        public TControlHost {
public:
    TActiveXControl(const TActiveXControlFactory& factory, IUnknown* outer);

    /// Called once, when the object and its control have been created.
    virtual void InitializeControl() = 0;

    bool HostInDesignMode() override;

    // IOleObject
    STDMETHODIMP SetClientSite(IOleClientSite* site) override;
    STDMETHODIMP GetClientSite(IOleClientSite** result) override { return AnswerReference(result, ClientSite.Get()); }
    STDMETHODIMP SetHostNames(LPCOLESTR, LPCOLESTR) override { return S_OK; }
    STDMETHODIMP Close(DWORD saveOption) override;
    STDMETHODIMP SetMoniker(DWORD, IMoniker*) override { return E_NOTIMPL; }
    STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker** result) override { return Decline(result, E_NOTIMPL); }
    STDMETHODIMP InitFromData(IDataObject*, BOOL, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP GetClipboardData(DWORD, IDataObject** result) override { return Decline(result, E_NOTIMPL); }
    STDMETHODIMP DoVerb(LONG verb, MSG*, IOleClientSite*, LONG, HWND parent, LPCRECT) override;
    STDMETHODIMP EnumVerbs(IEnumOLEVERB** result) override;
    STDMETHODIMP Update() override { return S_OK; }
    STDMETHODIMP IsUpToDate() override { return S_OK; }
    STDMETHODIMP GetUserClassID(CLSID* result) override { return GetClassID(result); }
    STDMETHODIMP GetUserType(DWORD form, LPOLESTR* result) override;
    STDMETHODIMP SetExtent(DWORD aspect, SIZEL* extent) override;
    STDMETHODIMP GetExtent(DWORD aspect, SIZEL* result) override { return GetExtent(aspect, -1, nullptr, result); }
    using TViewableControl::GetExtent;
    STDMETHODIMP Advise(IAdviseSink* sink, DWORD* cookie) override;
    STDMETHODIMP Unadvise(DWORD cookie) override;
    STDMETHODIMP EnumAdvise(IEnumSTATDATA** result) override;
    STDMETHODIMP GetMiscStatus(DWORD aspect, DWORD* result) override;
    STDMETHODIMP SetColorScheme(LOGPALETTE*) override { return E_NOTIMPL; }

    // IOleControl
    STDMETHODIMP GetControlInfo(CONTROLINFO* result) override;
    STDMETHODIMP OnMnemonic(MSG*) override { return S_OK; }
    STDMETHODIMP OnAmbientPropertyChange(DISPID) override { return S_OK; }
    STDMETHODIMP FreezeEvents(BOOL) override { return S_OK; }

    // ISpecifyPropertyPages
    STDMETHODIMP GetPages(CAUUID* result) override;

protected:
    virtual std::vector<CLSID> DefinePropertyPages() const = 0;

private:
    void ShowPropertyFrame(HWND owner);

    const DWORD MiscStatus;
    TComPtr<IOleAdviseHolder> Sinks;
};

} // namespace folvanex
