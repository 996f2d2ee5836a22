/*
 * Loads the control's module from disk and creates objects through its exported functions, without
 * using the registry. TModule's calls build on each other: Create asks Factory, which asks
 * GetClassObject, which looks up the export. The other helpers turn property bags, strings and
 * error objects into plain text that tests can compare.
 */
#include "tests/control/win32/Module.h"

#include "platform/activex/ComServer.h"

namespace folvanex {

std::filesystem::path ProgramFolder() {
    return std::filesystem::path(TComServer().GetFileName()).parent_path();
}

// A program in C:\out\tests loads C:\out\FolvaneX.ocx.
TModule::TModule() : Handle(CheckGDIHandle(LoadLibraryW((ProgramFolder().parent_path() / "FolvaneX.ocx").c_str()))) {}

HRESULT TModule::GetClassObject(REFCLSID classID, REFIID iid, void** result) const {
    return Export<decltype(DllGetClassObject)>(Handle.get(), "DllGetClassObject")(classID, iid, result);
}

// The named export must take no arguments and return an HRESULT, since it is called with the
// signature of DllCanUnloadNow.
HRESULT TModule::CallExport(const char* name) const {
    return Export<decltype(DllCanUnloadNow)>(Handle.get(), name)();
}

TComPtr<IClassFactory> TModule::Factory() const {
    TComPtr<IClassFactory> factory;
    OleCheck(GetClassObject(__uuidof(PDFDoc), IID_PPV_ARGS(factory.GetAddressOf())));
    return factory;
}

TComPtr<IPDFDoc> TModule::Create() const {
    TComPtr<IPDFDoc> doc;
    OleCheck(Factory()->CreateInstance(nullptr, IID_PPV_ARGS(doc.GetAddressOf())));
    return doc;
}

// The control goes first, or it would itself hold the module. After that, S_FALSE means a test has
// leaked a reference or a lock.
void TControlTest::TearDown() {
    Doc.Reset();
    EXPECT_OK(Module.CallExport("DllCanUnloadNow"));
}

// The caller owns the returned string. A name not in the bag fails, which tells the control to
// skip it.
HRESULT TTextBag::Read(LPCOLESTR name, VARIANT* value, IErrorLog*) {
    if (!Values.contains(name))
        return E_INVALIDARG;
    value->vt = VT_BSTR;
    value->bstrVal = SysAllocString(Values[name].c_str());
    return S_OK;
}

HRESULT TTextBag::Write(LPCOLESTR name, VARIANT* value) {
    TVariant text;
    // The invariant locale keeps the text the same on every machine: 2.5 never becomes "2,5".
    EXPECT_OK(VariantChangeTypeEx(&text, value, LOCALE_INVARIANT, 0, VT_BSTR));
    Values[name] = ToWindowsText(TextOf(text.bstrVal));
    return S_OK;
}

TProperties PropertiesOf(const TComPtr<IPDFDoc>& doc) {
    TTextBag bag;
    // FALSE leaves the control's changed state alone; TRUE asks for properties that still have
    // their defaults too.
    EXPECT_OK(Query<IPersistPropertyBag>(doc.Get())->Save(&bag, FALSE, TRUE));
    return bag.Values;
}

std::wstring Take(BSTR text) {
    return ToWindowsText(TextOf(TOwnedBSTR(text).get()));
}

std::wstring ErrorText(HRESULT status) {
    TComPtr<IErrorInfo> error;
    // Any other outcome becomes text such as "status 0", which matches no expected message.
    // GetErrorInfo also clears the thread's error object, so each failure can be read once.
    if (status != E_UNEXPECTED || GetErrorInfo(0, error.GetAddressOf()) != S_OK)
        return L"status " + std::to_wstring(status);
    GUID origin{};
    BSTR source = nullptr;
    BSTR description = nullptr;
    error->GetGUID(&origin);
    error->GetSource(&source);
    error->GetDescription(&description);
    EXPECT_EQ(GUIDToString(origin), L"{30032C05-F50F-4D6A-BF4F-0880F9461F3C}");
    EXPECT_EQ(Take(source), L"FolvaneX.PDFDoc");
    return Take(description);
}

TVariant NewArray(VARTYPE type, std::vector<SAFEARRAYBOUND> bounds) {
    TVariant value;
    value.vt = VT_ARRAY | type;
    value.parray = SafeArrayCreate(type, static_cast<UINT>(bounds.size()), bounds.data());
    return value;
}

TVariant ByteArray(TByteSpan bytes) {
    // The lower bound is 1, so three bytes have indexes 1 to 3 and code that assumes a zero base
    // is caught.
    TVariant value = NewArray(VT_UI1, {{static_cast<ULONG>(bytes.size()), 1}});
    std::ranges::copy(bytes, static_cast<uint8_t*>(value.parray->pvData));
    return value;
}

} // namespace folvanex
