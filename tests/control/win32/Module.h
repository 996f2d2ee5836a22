#pragma once

#include "platform/activex/ComObject.h"
#include "platform/activex/Variant.h"
#include "platform/win32/GDI.h"
#include "tests/support/Support.h"

#include <FolvaneX.h>

#include <map>

#define EXPECT_OK(call) EXPECT_EQ((call), S_OK)
#define ASSERT_OK(call) ASSERT_EQ((call), S_OK)

namespace folvanex {

/// The folder that holds this program; the module is in the one above.
std::filesystem::path ProgramFolder();

template <class Function>
Function* Export(HMODULE module, const char* name) {
    return reinterpret_cast<Function*>(reinterpret_cast<void (*)()>(CheckGDIHandle(GetProcAddress(module, name))));
}

/// Makes the thread a single-threaded apartment while it lives.
struct TApartment {
    TApartment() { OleInitialize(nullptr); }
    ~TApartment() { OleUninitialize(); }
};

/// FolvaneX.ocx, loaded by hand so that it need not be registered.
class TModule {
public:
    TModule();

    HRESULT GetClassObject(REFCLSID classID, REFIID iid, void** result) const;
    HRESULT CallExport(const char* name) const;
    TComPtr<IClassFactory> Factory() const;
    TComPtr<IPDFDoc> Create() const;

    const TOwnedHandle<HMODULE, FreeLibrary> Handle;
};

/// Gives each test a control, and checks that nothing holds the module afterwards.
class TControlTest : public testing::Test {
protected:
    void TearDown() override;

    template <class Interface>
    TComPtr<Interface> As() const {
        return Query<Interface>(Doc.Get());
    }

    TApartment Apartment;
    TModule Module;
    TComPtr<IPDFDoc> Doc = Module.Create();
};

using TProperties = std::map<std::wstring, std::wstring>;

/// Keeps values as text, as web pages and form files do.
class TTextBag final : public TImplements<TComObject, IPropertyBag> {
public:
    explicit TTextBag(TProperties values = {}) : Values(std::move(values)) { AddRef(); }

    STDMETHODIMP Read(LPCOLESTR name, VARIANT* value, IErrorLog*) override;
    STDMETHODIMP Write(LPCOLESTR name, VARIANT* value) override;

    TProperties Values;
};

/// What the control saves in a property bag.
TProperties PropertiesOf(const TComPtr<IPDFDoc>& doc);

/// The value of a property, or the result of a method without arguments, through the vtable.
template <class Value>
Value ValueOf(const TComPtr<IPDFDoc>& doc, HRESULT (STDMETHODCALLTYPE IPDFDoc::*member)(Value*)) {
    Value value{};
    EXPECT_OK((doc.Get()->*member)(&value));
    return value;
}

/// Takes a string over from the control.
std::wstring Take(BSTR text);

/// The description in the thread's error object, after checking the status and whom the object names.
std::wstring ErrorText(HRESULT status);

/// A VARIANT that owns a new array of zeros.
TVariant NewArray(VARTYPE type, std::vector<SAFEARRAYBOUND> bounds);
TVariant ByteArray(TByteSpan bytes);

} // namespace folvanex
