/*
 * Connects one event sink to a control and hands out the enumerators that COM expects around it.
 * Advise asks the sink for the event interface, keeps it and tells the handler; Unadvise does the
 * reverse. Both enumerators are the same template over a single item, which is the point itself or
 * the current connection.
 */
#include "platform/activex/ConnectionPoint.h"

namespace folvanex {
namespace {

// With one sink at most, a constant is enough to identify the connection.
constexpr DWORD SinkCookie = 1;

/// Enumerates one item, which holds a reference to `object`; or none, if that is null.
template <class Interface, class Item>
class TSingleEnumerator final : public TImplements<TComObject, Interface> {
public:
    TSingleEnumerator(IUnknown* object, Item item, bool atEnd) : Object(object), Value(item), AtEnd(atEnd) {}

    static HRESULT Create(Interface** result, IUnknown* object, Item item, bool atEnd = false) {
        return Guard([&] {
            Interface*& created = Cleared(result);
            auto enumerator = std::make_unique<TSingleEnumerator>(object, item, atEnd);
            // The pointer that Launch returns keeps the enumerator alive until Query has taken its
            // own reference, and frees it if Query fails.
            created = Query<Interface>(TComObject::Launch(std::move(enumerator)).Get()).Detach();
        });
    }

    STDMETHODIMP Next(ULONG count, Item* items, ULONG* fetched) override {
        if (!items || (!fetched && count > 1))
            return E_POINTER;
        const ULONG taken = Advance(count);
        if (taken != 0) {
            // Value is a plain copy, so the reference that the caller must release is taken here.
            Object->AddRef();
            *items = Value;
        }
        if (fetched)
            *fetched = taken;
        // A first Next(3) yields one item, sets `fetched` to 1 and returns S_FALSE.
        return taken == count ? S_OK : S_FALSE;
    }

    STDMETHODIMP Skip(ULONG count) override { return Advance(count) == count ? S_OK : S_FALSE; }
    STDMETHODIMP Clone(Interface** result) override { return Create(result, Object.Get(), Value, AtEnd); }

    STDMETHODIMP Reset() override {
        AtEnd = false;
        return S_OK;
    }

private:
    /// Returns the number of items passed.
    ULONG Advance(ULONG count) {
        if (count == 0 || AtEnd || !Object)
            return 0;
        AtEnd = true;
        return 1;
    }

    TComPtr<IUnknown> Object;
    Item Value;
    bool AtEnd;
};

} // namespace

HRESULT TConnectionPoint::Enumerate(IEnumConnectionPoints** result) {
    return TSingleEnumerator<IEnumConnectionPoints, IConnectionPoint*>::Create(result, this, this);
}

HRESULT TConnectionPoint::QueryInterface(REFIID iid, void** result) {
    return QuerySoleInterface<IConnectionPoint>(this, iid, result);
}

HRESULT TConnectionPoint::GetConnectionPointContainer(IConnectionPointContainer** result) {
    return AnswerReference(result, &Container);
}

HRESULT TConnectionPoint::Advise(IUnknown* sink, DWORD* cookie) {
    return Guard([&] {
        Cleared(cookie);
        if (Sink)
            return CONNECT_E_ADVISELIMIT;
        // Sink ends up with the pointer that the sink gave for Events, though it is typed as
        // IUnknown.
        if (FAILED(Required(sink).QueryInterface(Events, reinterpret_cast<void**>(Sink.GetAddressOf()))))
            return CONNECT_E_CANNOTCONNECT;
        OnSinkChanged(Sink.Get());
        return Answer(cookie, SinkCookie);
    });
}

HRESULT TConnectionPoint::Unadvise(DWORD cookie) {
    if (cookie != SinkCookie || !Sink)
        return CONNECT_E_NOCONNECTION;
    return Guard([&] {
        // The handler is told while Sink still holds its reference, so a plain pointer that it
        // kept is valid until it lets go.
        OnSinkChanged(nullptr);
        Sink.Reset();
    });
}

HRESULT TConnectionPoint::EnumConnections(IEnumConnections** result) {
    return TSingleEnumerator<IEnumConnections, CONNECTDATA>::Create(result, Sink.Get(), {Sink.Get(), SinkCookie});
}

} // namespace folvanex
