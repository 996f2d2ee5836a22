#pragma once

#include "platform/activex/ErrorBoundary.h"

#include <atomic>

namespace folvanex {

/// The identity and lifetime of a COM object, which may be aggregated. It frees itself with its last reference.
class TComObject {
public:
    explicit TComObject(IUnknown* outer = nullptr);
    TComObject(const TComObject&) = delete;
    TComObject& operator=(const TComObject&) = delete;
    virtual ~TComObject();

    /// Hands a new object over to its reference count. The result is its own IUnknown, never that of an aggregate.
    static TComPtr<IUnknown> Launch(std::unique_ptr<TComObject> object);

    /// The IUnknown that every interface answers with: that of the aggregate, if there is one.
    IUnknown* Controller() const { return ControllingUnknown; }

protected:
    /// Not counted; null if the object lacks the interface.
    virtual IUnknown* FindInterface(REFIID) { return nullptr; }

private:
    class TInnerUnknown final : public IUnknown {
    public:
        explicit TInnerUnknown(TComObject& owner) : Owner(owner) {}

        STDMETHODIMP QueryInterface(REFIID iid, void** result) override;
        STDMETHODIMP_(ULONG) AddRef() override { return ++References; }
        STDMETHODIMP_(ULONG) Release() override;

    private:
        TComObject& Owner;
        std::atomic<ULONG> References = 0;
    };

    TInnerUnknown Inner{*this};
    IUnknown* ControllingUnknown;
};

/// Whether `iid` names one of the `Candidates` that `Interface` is or extends.
template <class Interface, class... Candidates>
bool NamesBaseOf(REFIID iid) {
    return ((std::is_base_of_v<Candidates, Interface> && iid == IIDOf<Candidates>()) || ...);
}

/// Adds `Interfaces` to `Base`, which descends from TComObject, and implements their IUnknown.
template <class Base, class... Interfaces>
class TImplements : public Base, public Interfaces... {
public:
    using Base::Base;

    STDMETHODIMP QueryInterface(REFIID iid, void** result) override {
        return this->Controller()->QueryInterface(iid, result);
    }
    STDMETHODIMP_(ULONG) AddRef() override { return this->Controller()->AddRef(); }
    STDMETHODIMP_(ULONG) Release() override { return this->Controller()->Release(); }

protected:
    IUnknown* FindInterface(REFIID iid) override {
        for (IUnknown* offered : {Offer<Interfaces>(iid)...})
            if (offered)
                return offered;
        return Base::FindInterface(iid);
    }

private:
    template <class Interface>
    IUnknown* Offer(REFIID iid) {
        const bool answers =
            NamesBaseOf<Interface, Interface, IDispatch, IOleWindow, IPersist, IProvideClassInfo, IViewObject>(iid);
        return answers ? static_cast<Interface*>(this) : nullptr;
    }
};

/// QueryInterface for an object that has only one interface.
template <class Interface>
HRESULT QuerySoleInterface(Interface* object, REFIID iid, void** result) {
    if (iid != IID_IUnknown && iid != IIDOf<Interface>())
        return Decline(result, E_NOINTERFACE);
    return AnswerReference(reinterpret_cast<Interface**>(result), object);
}

} // namespace folvanex
