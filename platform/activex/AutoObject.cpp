#include "platform/activex/AutoObject.h"

namespace folvanex {

TAutoObject::TAutoObject(const TClassInfo& classInfo, IUnknown* outer)
    : TImplements(outer), Class(classInfo),
      Events(*this, classInfo.EventInterface, [this](IUnknown* sink) { EventSinkChanged(sink); }) {}

HRESULT TAutoObject::GetClassInfo(ITypeInfo** result) {
    return AnswerReference(result, Class.ClassType.Get());
}

HRESULT TAutoObject::GetGUID(DWORD kind, GUID* result) {
    if (kind != GUIDKIND_DEFAULT_SOURCE_DISP_IID)
        return Decline(result, E_INVALIDARG);
    return Answer(result, Class.EventInterface);
}

HRESULT TAutoObject::InterfaceSupportsErrorInfo(REFIID iid) {
    return iid == Class.Source.Interface ? S_OK : S_FALSE;
}

HRESULT TAutoObject::FindConnectionPoint(REFIID iid, IConnectionPoint** result) {
    return iid == Class.EventInterface ? AnswerReference(result, &Events) : Decline(result, CONNECT_E_NOCONNECTION);
}

} // namespace folvanex
