#pragma once

#include "platform/activex/ActiveXControl.h"

namespace folvanex {

/// What a module says about its control class, beyond what the type library does.
struct TControlDefinition {
    std::unique_ptr<TActiveXControl> (*CreateObject)(const TActiveXControlFactory& factory, IUnknown* outer);
    std::unique_ptr<TCustomControl> (*CreateControl)();
    CLSID ClassID;
    /// The number of a bitmap resource.
    int ToolboxBitmap;
    /// OLEMISC flags in addition to those of every control.
    DWORD MiscStatus;
    const wchar_t* ThreadingModel;
};

/// Creates the controls of one class, on any number of threads. It lives as long as the module, which a reference to it
/// keeps loaded.
class TActiveXControlFactory final : public IClassFactory {
public:
    explicit TActiveXControlFactory(const TControlDefinition& definition);

    DWORD MiscStatus() const;

    STDMETHODIMP QueryInterface(REFIID iid, void** result) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;

    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID iid, void** result) override;
    STDMETHODIMP LockServer(BOOL lock) override;

    const TControlDefinition Definition;
    const TClassInfo Class;

private:
    TComPtr<IUnknown> CreateObject(IUnknown* outer) const;

    std::atomic<ULONG> References = 0;
};

} // namespace folvanex
