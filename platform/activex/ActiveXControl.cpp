#include "platform/activex/ActiveXControl.h"

#include "platform/activex/ControlFactory.h"
#include "platform/activex/Variant.h"

namespace folvanex {
namespace {

/// A copy that the caller frees with CoTaskMemFree; null for no items.
template <class Item>
Item* CopyToTaskMemory(std::span<const Item> items) {
    if (items.empty())
        return nullptr;
    auto* copy = static_cast<Item*>(CoTaskMemAlloc(items.size_bytes()));
    if (!copy)
        throw EOleError(E_OUTOFMEMORY);
    std::ranges::copy(items, copy);
    return copy;
}

} // namespace

TActiveXControl::TActiveXControl(const TActiveXControlFactory& factory, IUnknown* outer)
    : TImplements(factory.Class, outer, factory.Definition.CreateControl()), MiscStatus(factory.MiscStatus()) {}

bool TActiveXControl::HostInDesignMode() {
    const TComPtr<IDispatch> ambient = Query<IDispatch>(ClientSite.Get());
    DISPPARAMS noArguments{};
    TVariant userMode;
    return ambient &&
           SUCCEEDED(ambient->Invoke(DISPID_AMBIENT_USERMODE, IID_NULL, 0, DISPATCH_PROPERTYGET, &noArguments,
                                     &userMode, nullptr, nullptr)) &&
           userMode.vt != VT_EMPTY && SUCCEEDED(VariantChangeType(&userMode, &userMode, 0, VT_BOOL)) &&
           userMode.boolVal == VARIANT_FALSE;
}

HRESULT TActiveXControl::SetClientSite(IOleClientSite* site) {
    if (site != ClientSite.Get())
        InPlaceDeactivate();
    ClientSite = site;
    return S_OK;
}

HRESULT TActiveXControl::Close(DWORD saveOption) {
    const TComPtr<IUnknown> keepAlive = Controller();
    InPlaceDeactivate();
    if (saveOption != OLECLOSE_NOSAVE && ClientSite && IsDirty() == S_OK)
        ClientSite->SaveObject();
    if (Sinks)
        Sinks->SendOnClose();
    return S_OK;
}

HRESULT TActiveXControl::DoVerb(LONG verb, MSG*, IOleClientSite*, LONG, HWND parent, LPCRECT) {
    const TComPtr<IUnknown> keepAlive = Controller();
    return Guard([&] {
        switch (verb) {
        case OLEIVERB_INPLACEACTIVATE: InPlaceActivate(); break;
        case OLEIVERB_SHOW:
        case OLEIVERB_UIACTIVATE: UIActivate(); break;
        case OLEIVERB_HIDE: return InPlaceDeactivate();
        case OLEIVERB_DISCARDUNDOSTATE: break;
        case OLEIVERB_PRIMARY:
        case OLEIVERB_PROPERTIES: ShowPropertyFrame(parent); break;
        default: return verb > 0 ? OLEOBJ_S_INVALIDVERB : E_NOTIMPL;
        }
        return S_OK;
    });
}

void TActiveXControl::ShowPropertyFrame(HWND owner) {
    const TComPtr<IOleControlSite> site = Query<IOleControlSite>(ClientSite.Get());
    if (site && site->ShowPropertyFrame() == S_OK)
        return;
    std::vector<CLSID> pages = DefinePropertyPages();
    // The system's frame needs a page: under Wine, one without cannot be closed.
    if (pages.empty()) {
        MessageBoxW(owner, L"This control has no property pages.", (Class.Name + L" Properties").c_str(), MB_OK);
        return;
    }
    IUnknown* object = Controller();
    OleCheck(OleCreatePropertyFrame(owner, 0, 0, Class.Name.c_str(), 1, &object, static_cast<ULONG>(pages.size()),
                                    pages.data(), GetUserDefaultLCID(), 0, nullptr));
}

HRESULT TActiveXControl::EnumVerbs(IEnumOLEVERB** result) {
    return result ? OleRegEnumVerbs(Class.ClassID, result) : E_POINTER;
}

HRESULT TActiveXControl::GetUserType(DWORD form, LPOLESTR* result) {
    return Guard([&] {
        LPOLESTR& text = Cleared(result);
        const std::wstring& name = form == USERCLASSTYPE_SHORT ? Class.Name : Class.Description;
        text = CopyToTaskMemory(std::span(name.c_str(), name.size() + 1));
    });
}

HRESULT TActiveXControl::SetExtent(DWORD aspect, SIZEL* extent) {
    return aspect == DVASPECT_CONTENT ? Guard([&] { Resize(Required(extent)); }) : DV_E_DVASPECT;
}

HRESULT TActiveXControl::Advise(IAdviseSink* sink, DWORD* cookie) {
    return Guard([&] {
        if (!Sinks)
            OleCheck(CreateOleAdviseHolder(Sinks.GetAddressOf()));
        return Sinks->Advise(&Required(sink), &Cleared(cookie));
    });
}

HRESULT TActiveXControl::Unadvise(DWORD cookie) {
    return Sinks ? Sinks->Unadvise(cookie) : OLE_E_NOCONNECTION;
}

HRESULT TActiveXControl::EnumAdvise(IEnumSTATDATA** result) {
    return Sinks && result ? Sinks->EnumAdvise(result) : Answer(result, nullptr);
}

HRESULT TActiveXControl::GetMiscStatus(DWORD aspect, DWORD* result) {
    return Answer(result, aspect == DVASPECT_CONTENT ? MiscStatus : 0);
}

HRESULT TActiveXControl::GetControlInfo(CONTROLINFO* result) {
    return Answer(result, {.cb = sizeof(CONTROLINFO), .hAccel = nullptr, .cAccel = 0, .dwFlags = 0});
}

HRESULT TActiveXControl::GetPages(CAUUID* result) {
    return Guard([&] {
        CAUUID& list = Cleared(result);
        const std::vector<CLSID> pages = DefinePropertyPages();
        list = {static_cast<ULONG>(pages.size()), CopyToTaskMemory(std::span(pages))};
    });
}

} // namespace folvanex
