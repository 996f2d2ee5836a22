#pragma once

#include "platform/activex/ChildWindow.h"
#include "platform/activex/PersistentControl.h"

namespace folvanex {

/// The part of an ActiveX control that shows it while it is not active: a form designer has it drawn on a device
/// context, and a word processor or spreadsheet asks for a metafile. The picture never changes of its own accord.
class TViewableControl : public TImplements<TPersistentControl, IViewObject2, IDataObject> {
public:
    using TImplements::TImplements;

    // IViewObject2
    STDMETHODIMP Draw(DWORD aspect, LONG, void*, DVTARGETDEVICE*, HDC, HDC context, LPCRECTL bounds, LPCRECTL,
                      BOOL(STDMETHODCALLTYPE*)(ULONG_PTR), ULONG_PTR) override;
    STDMETHODIMP GetColorSet(DWORD, LONG, void*, DVTARGETDEVICE*, HDC, LOGPALETTE** result) override;
    STDMETHODIMP Freeze(DWORD, LONG, void*, DWORD* cookie) override { return Decline(cookie, E_NOTIMPL); }
    STDMETHODIMP Unfreeze(DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP SetAdvise(DWORD aspects, DWORD flags, IAdviseSink* sink) override;
    STDMETHODIMP GetAdvise(DWORD* aspects, DWORD* flags, IAdviseSink** sink) override;
    STDMETHODIMP GetExtent(DWORD aspect, LONG, DVTARGETDEVICE*, SIZEL* result) override;

    // IDataObject
    STDMETHODIMP GetData(FORMATETC* format, STGMEDIUM* result) override;
    STDMETHODIMP GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    STDMETHODIMP QueryGetData(FORMATETC* format) override;
    STDMETHODIMP GetCanonicalFormatEtc(FORMATETC*, FORMATETC* result) override;
    STDMETHODIMP SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP EnumFormatEtc(DWORD, IEnumFORMATETC** result) override { return Decline(result, E_NOTIMPL); }
    STDMETHODIMP DAdvise(FORMATETC* format, DWORD flags, IAdviseSink* sink, DWORD* cookie) override;
    STDMETHODIMP DUnadvise(DWORD cookie) override;
    STDMETHODIMP EnumDAdvise(IEnumSTATDATA** result) override;

protected:
    /// The control's size, in hundredths of a millimetre.
    SIZEL Extent() const;
    void Resize(const SIZEL& extent);

    TChildWindow Window{*Control};

private:
    TComPtr<IAdviseSink> ViewSink;
    DWORD ViewAspects = 0;
    DWORD ViewFlags = 0;
    TComPtr<IDataAdviseHolder> DataSinks;
};

} // namespace folvanex
