#pragma once

#include "platform/activex/ClassInfo.h"
#include "platform/activex/ConnectionPoint.h"

namespace folvanex {

/// An object of a class in the type library: it describes itself, reports errors by error objects and takes a sink for
/// its events. TDualObject completes it.
class TAutoObject : public TImplements<TComObject, IProvideClassInfo2, ISupportErrorInfo, IConnectionPointContainer> {
public:
    /// `classInfo` must outlive the object.
    TAutoObject(const TClassInfo& classInfo, IUnknown* outer);

    // IProvideClassInfo2
    STDMETHODIMP GetClassInfo(ITypeInfo** result) override;
    STDMETHODIMP GetGUID(DWORD kind, GUID* result) override;

    // ISupportErrorInfo
    STDMETHODIMP InterfaceSupportsErrorInfo(REFIID iid) override;

    // IConnectionPointContainer
    STDMETHODIMP EnumConnectionPoints(IEnumConnectionPoints** result) override { return Events.Enumerate(result); }
    STDMETHODIMP FindConnectionPoint(REFIID iid, IConnectionPoint** result) override;

protected:
    /// The object's own default interface, even if it is aggregated.
    virtual IDispatch& Dispatch() = 0;
    /// `sink` is null when the host has disconnected it.
    virtual void EventSinkChanged(IUnknown* sink) = 0;

    /// Runs a member of the default interface.
    template <class Action>
    HRESULT RunMember(Action action) noexcept {
        return Guard(action, &Class.Source);
    }

    const TClassInfo& Class;

private:
    TConnectionPoint Events;
};

/// Adds the class's default interface `Dual` to `Base`, which descends from TAutoObject, and serves late binding from
/// the type library.
template <class Base, class Dual>
class TDualObject : public TImplements<Base, Dual> {
public:
    using TImplements<Base, Dual>::TImplements;

    STDMETHODIMP GetTypeInfoCount(UINT* count) override { return Answer(count, 1); }

    STDMETHODIMP GetTypeInfo(UINT index, LCID, ITypeInfo** result) override {
        return index == 0 ? AnswerReference(result, Type()) : Decline(result, DISP_E_BADINDEX);
    }

    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
        return names && ids ? Type()->GetIDsOfNames(names, count, ids) : E_POINTER;
    }

    STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* arguments, VARIANT* result,
                        EXCEPINFO* exception, UINT* badArgument) override {
        // Guarded although it raises nothing: it converts the arguments, and so calculates with the host's reals.
        return Guard([&] {
            return Type()->Invoke(&Dispatch(), id, flags, &Required(arguments), result, exception, badArgument);
        });
    }

protected:
    IDispatch& Dispatch() override { return *static_cast<Dual*>(this); }

private:
    ITypeInfo* Type() const { return this->Class.InterfaceType.Get(); }
};

} // namespace folvanex
