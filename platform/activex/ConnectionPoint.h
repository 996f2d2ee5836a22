#pragma once

#include "platform/activex/ComObject.h"

#include <functional>

namespace folvanex {

/// A connection point for one sink. It has an identity of its own, but is part of its container and shares its count.
class TConnectionPoint final : public IConnectionPoint {
public:
    /// Gets the sink, or null when it has been disconnected.
    using TSinkHandler = std::function<void(IUnknown* sink)>;

    TConnectionPoint(IConnectionPointContainer& container, REFIID events, TSinkHandler onSinkChanged)
        : Container(container), Events(events), OnSinkChanged(std::move(onSinkChanged)) {}

    /// An enumerator whose only item is this point.
    HRESULT Enumerate(IEnumConnectionPoints** result);

    STDMETHODIMP QueryInterface(REFIID iid, void** result) override;
    STDMETHODIMP_(ULONG) AddRef() override { return Container.AddRef(); }
    STDMETHODIMP_(ULONG) Release() override { return Container.Release(); }

    STDMETHODIMP GetConnectionInterface(IID* result) override { return Answer(result, Events); }
    STDMETHODIMP GetConnectionPointContainer(IConnectionPointContainer** result) override;
    STDMETHODIMP Advise(IUnknown* sink, DWORD* cookie) override;
    STDMETHODIMP Unadvise(DWORD cookie) override;
    STDMETHODIMP EnumConnections(IEnumConnections** result) override;

private:
    IConnectionPointContainer& Container;
    IID Events;
    TSinkHandler OnSinkChanged;
    TComPtr<IUnknown> Sink;
};

} // namespace folvanex
