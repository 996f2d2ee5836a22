#include "platform/activex/ViewableControl.h"

#include "platform/win32/DeviceCanvas.h"
#include "platform/win32/GDI.h"
#include "platform/win32/GlobalMemory.h"

namespace folvanex {
namespace {

constexpr int HimetricPerInch = 2540;

using TOwnedMetafile = TOwnedHandle<HMETAFILE, DeleteMetaFile>;

void DiscardRecording(HDC context) {
    DeleteMetaFile(CloseMetaFile(context));
}

TOwnedMetafile RecordMetafile(const TBitmap& picture) {
    TOwnedHandle<HDC, DiscardRecording> recording(CheckGDIHandle(CreateMetaFileW(nullptr)));
    SetWindowOrgEx(recording.get(), 0, 0, nullptr);
    SetWindowExtEx(recording.get(), picture.GetWidth(), picture.GetHeight(), nullptr);
    TDeviceCanvas(recording.get()).StretchBitmap(picture.GetBounds(), picture);
    return TOwnedMetafile(CheckGDIHandle(CloseMetaFile(recording.release())));
}

/// A container whose y axis points up passes bounds that are upside down; they are drawn in device coordinates.
TRect UprightBounds(HDC context, const RECTL& bounds) {
    POINT corners[] = {{bounds.left, bounds.top}, {bounds.right, bounds.bottom}};
    if (bounds.bottom < bounds.top && LPtoDP(context, corners, 2)) {
        SetMapMode(context, MM_TEXT);
        SetWindowOrgEx(context, 0, 0, nullptr);
        SetViewportOrgEx(context, 0, 0, nullptr);
    }
    return {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

} // namespace

SIZEL TViewableControl::Extent() const {
    const int dpi = ScreenDpi();
    return {MulDiv(Control->GetWidth(), HimetricPerInch, dpi), MulDiv(Control->GetHeight(), HimetricPerInch, dpi)};
}

void TViewableControl::Resize(const SIZEL& extent) {
    const int dpi = ScreenDpi();
    Control->SetSize(MulDiv(extent.cx, dpi, HimetricPerInch), MulDiv(extent.cy, dpi, HimetricPerInch));
}

HRESULT TViewableControl::Draw(DWORD aspect, LONG, void*, DVTARGETDEVICE*, HDC, HDC context, LPCRECTL bounds, LPCRECTL,
                               BOOL(STDMETHODCALLTYPE*)(ULONG_PTR), ULONG_PTR) {
    if (aspect != DVASPECT_CONTENT && aspect != DVASPECT_DOCPRINT)
        return DV_E_DVASPECT;
    if (!context || !bounds)
        return E_INVALIDARG;
    return Guard([&] {
        const TSavedDC saved(context);
        TDeviceCanvas(context).StretchBitmap(UprightBounds(context, *bounds), Window.Render());
    });
}

HRESULT TViewableControl::GetColorSet(DWORD, LONG, void*, DVTARGETDEVICE*, HDC, LOGPALETTE** result) {
    return Decline(result, S_FALSE);
}

HRESULT TViewableControl::SetAdvise(DWORD aspects, DWORD flags, IAdviseSink* sink) {
    ViewAspects = aspects;
    ViewFlags = flags;
    ViewSink = sink;
    if (sink && (flags & ADVF_PRIMEFIRST) != 0)
        sink->OnViewChange(DVASPECT_CONTENT, -1);
    return S_OK;
}

HRESULT TViewableControl::GetAdvise(DWORD* aspects, DWORD* flags, IAdviseSink** sink) {
    // The caller passes null for what it does not want.
    Answer(aspects, ViewAspects);
    Answer(flags, ViewFlags);
    AnswerReference(sink, ViewSink.Get());
    return S_OK;
}

HRESULT TViewableControl::GetExtent(DWORD aspect, LONG, DVTARGETDEVICE*, SIZEL* result) {
    return aspect == DVASPECT_CONTENT ? Answer(result, Extent()) : Decline(result, DV_E_DVASPECT);
}

HRESULT TViewableControl::GetData(FORMATETC* format, STGMEDIUM* result) {
    return Guard([&] {
        STGMEDIUM& medium = Cleared(result);
        OleCheck(QueryGetData(format));
        TOwnedMetafile metafile = RecordMetafile(Window.Render());
        const SIZEL extent = Extent();
        const METAFILEPICT picture{MM_ANISOTROPIC, extent.cx, extent.cy, metafile.get()};
        medium.hMetaFilePict = CopyToGlobal({reinterpret_cast<const uint8_t*>(&picture), sizeof picture}).release();
        if (!medium.hMetaFilePict)
            throw EOleError(STG_E_MEDIUMFULL);
        medium.tymed = TYMED_MFPICT;
        std::ignore = metafile.release();
    });
}

HRESULT TViewableControl::QueryGetData(FORMATETC* format) {
    if (!format)
        return E_POINTER;
    return format->cfFormat == CF_METAFILEPICT && (format->tymed & TYMED_MFPICT) != 0 ? S_OK : DV_E_FORMATETC;
}

HRESULT TViewableControl::GetCanonicalFormatEtc(FORMATETC*, FORMATETC* result) {
    return Decline(result, DATA_S_SAMEFORMATETC);
}

HRESULT TViewableControl::DAdvise(FORMATETC* format, DWORD flags, IAdviseSink* sink, DWORD* cookie) {
    return Guard([&] {
        if (!DataSinks)
            OleCheck(CreateDataAdviseHolder(DataSinks.GetAddressOf()));
        return DataSinks->Advise(this, format, flags, sink, &Cleared(cookie));
    });
}

HRESULT TViewableControl::DUnadvise(DWORD cookie) {
    return DataSinks ? DataSinks->Unadvise(cookie) : OLE_E_NOCONNECTION;
}

HRESULT TViewableControl::EnumDAdvise(IEnumSTATDATA** result) {
    return DataSinks && result ? DataSinks->EnumAdvise(result) : Answer(result, nullptr);
}

} // namespace folvanex
