#pragma once

#include "platform/Control.h"
#include "platform/activex/AutoObject.h"

namespace folvanex {

/// The part of an ActiveX control that owns the control and lets a container save it. A stream or a storage keeps the
/// control's published properties; a property bag keeps every property that can be read and written and has no index.
/// Loading damaged data fails and changes nothing.
class TPersistentControl
    : public TImplements<TAutoObject, IPersistStreamInit, IPersistStream, IPersistStorage, IPersistPropertyBag> {
public:
    TPersistentControl(const TClassInfo& classInfo, IUnknown* outer, std::unique_ptr<TCustomControl> control);

    STDMETHODIMP GetClassID(CLSID* result) override { return Answer(result, Class.ClassID); }
    STDMETHODIMP IsDirty() override;
    STDMETHODIMP InitNew() override { return S_OK; }

    // IPersistStreamInit and IPersistStream
    STDMETHODIMP Load(IStream* stream) override;
    STDMETHODIMP Save(IStream* stream, BOOL clearDirty) override;
    STDMETHODIMP GetSizeMax(ULARGE_INTEGER* result) override;

    // IPersistStorage. No storage is kept open, so there is nothing to let go of or take back.
    STDMETHODIMP InitNew(IStorage*) override { return S_OK; }
    STDMETHODIMP Load(IStorage* storage) override;
    STDMETHODIMP Save(IStorage* storage, BOOL sameAsLoad) override;
    STDMETHODIMP SaveCompleted(IStorage*) override { return S_OK; }
    STDMETHODIMP HandsOffStorage() override { return S_OK; }

    // IPersistPropertyBag
    STDMETHODIMP Load(IPropertyBag* bag, IErrorLog* log) override;
    STDMETHODIMP Save(IPropertyBag* bag, BOOL clearDirty, BOOL saveAllProperties) override;

protected:
    const std::unique_ptr<TCustomControl> Control;

private:
    /// What Save would write to a stream.
    TBytes Record() const;

    TBytes SavedRecord;
};

} // namespace folvanex
