#include "control/PDFDocImpl1.h"

#include "control/About1.h"
#include "control/Resources.h"
#include "platform/activex/Variant.h"

namespace folvanex {
namespace {

std::unique_ptr<TActiveXControl> CreateObject(const TActiveXControlFactory& factory, IUnknown* outer) {
    return std::make_unique<TPDFDoc>(factory, outer);
}

std::unique_ptr<TCustomControl> CreateEngine() {
    return std::make_unique<TFolvane>();
}

} // namespace

TControlDefinition TPDFDoc::Definition() {
    return {
        .CreateObject = CreateObject,
        .CreateControl = CreateEngine,
        .ClassID = __uuidof(PDFDoc),
        .ToolboxBitmap = IDB_TOOLBOX,
        .MiscStatus = 0,
        .ThreadingModel = L"Apartment",
    };
}

void TPDFDoc::InitializeControl() {
    Engine = &dynamic_cast<TFolvane&>(*Control);
    Engine->HostControl = this;
}

void TPDFDoc::EventSinkChanged(IUnknown* sink) {
    EventSink = Query<IPDFDocEvents>(sink);
}

HRESULT TPDFDoc::AboutBox() {
    // The dialog dispatches the host's messages, in which the host may release the control.
    const TComPtr<IUnknown> keepAlive = Controller();
    return RunMember(ShowAboutBox);
}

HRESULT TPDFDoc::AddImageBytes(VARIANT imageData, LONG* result) {
    return Get(result, [&](TFolvane& engine) { return engine.AddImageBytes(TVariantBytes(imageData).Bytes()); });
}

HRESULT TPDFDoc::get_ImageCount(BSTR fileName, LONG* value) {
    return Get(value, [&](TFolvane&) { return TFolvane::GetImageCount(ToEngine(fileName)); });
}

} // namespace folvanex
