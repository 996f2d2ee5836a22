/*
 * Reads what a type library says about a control class: its names, its default and event
 * interfaces, and its settable properties. The constructor finds the class by its CLSID and
 * searches the interfaces that it implements; ReadWriteProperties later walks the functions of the
 * default interface found there. A failing library call or a missing interface raises, so a
 * constructed object has all of its parts.
 */
#include "platform/activex/ClassInfo.h"

namespace folvanex {
namespace {

// Copies of what a type lends out. Only their plain fields may be used.

TYPEATTR AttributesOf(ITypeInfo& type) {
    TYPEATTR* lent = nullptr;
    OleCheck(type.GetTypeAttr(&lent));
    const TYPEATTR attributes = *lent;
    type.ReleaseTypeAttr(lent);
    return attributes;
}

FUNCDESC FunctionOf(ITypeInfo& type, UINT index) {
    FUNCDESC* lent = nullptr;
    OleCheck(type.GetFuncDesc(index, &lent));
    // Pointers inside the copy, such as the parameter list, dangle once the description is
    // released.
    const FUNCDESC function = *lent;
    type.ReleaseFuncDesc(lent);
    return function;
}

struct TDocumentation {
    std::wstring Name;
    std::wstring HelpString;
};

/// `source` is a library or a type; MEMBERID_NIL stands for the source itself.
template <class Source>
TDocumentation DocumentationOf(Source& source, MEMBERID member = MEMBERID_NIL) {
    BSTR name = nullptr;
    BSTR helpString = nullptr;
    OleCheck(source.GetDocumentation(member, &name, &helpString, nullptr, nullptr));
    // The caller owns both strings, so they get owners before the conversions, which may throw.
    const TOwnedBSTR ownedName(name);
    const TOwnedBSTR ownedHelpString(helpString);
    return {ToWindowsText(TextOf(name)), ToWindowsText(TextOf(helpString))};
}

TComPtr<ITypeInfo> InterfaceOf(ITypeInfo& classType, int wantedFlags) {
    const UINT count = AttributesOf(classType).cImplTypes;
    for (UINT index = 0; index < count; ++index) {
        int flags = 0;
        OleCheck(classType.GetImplTypeFlags(index, &flags));
        // The flags must match exactly. The default event interface has FDEFAULT | FSOURCE, 1 | 2
        // = 3, and so is not mistaken for the default interface, which has 1.
        if (flags != wantedFlags)
            continue;
        HREFTYPE reference = 0;
        TComPtr<ITypeInfo> type;
        OleCheck(classType.GetRefTypeOfImplType(index, &reference));
        OleCheck(classType.GetRefTypeInfo(reference, type.GetAddressOf()));
        return type;
    }
    throw EOleError(TYPE_E_ELEMENTNOTFOUND);
}

} // namespace

TClassInfo::TClassInfo(ITypeLib& library, REFCLSID classID) : ClassID(classID) {
    OleCheck(library.GetTypeInfoOfGuid(classID, ClassType.GetAddressOf()));
    ITypeInfo& classType = *ClassType.Get();
    const TDocumentation documentation = DocumentationOf(classType);
    Name = documentation.Name;
    Description = documentation.HelpString;
    InterfaceType = InterfaceOf(classType, IMPLTYPEFLAG_FDEFAULT);
    Source = {AttributesOf(*InterfaceType.Get()).guid, DocumentationOf(library).Name + L"." + Name};
    EventInterface = AttributesOf(*InterfaceOf(classType, IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE).Get()).guid;
}

std::vector<TPropertyInfo> TClassInfo::ReadWriteProperties() const {
    ITypeInfo& type = *InterfaceType.Get();
    std::vector<TPropertyInfo> properties;
    const UINT count = AttributesOf(type).cFuncs;
    for (UINT index = 0; index < count; ++index) {
        const FUNCDESC function = FunctionOf(type, index);
        // A setter's only parameter is the new value. An indexed property has two or more and is
        // left out.
        if (function.invkind == INVOKE_PROPERTYPUT && function.cParams == 1)
            properties.push_back({DocumentationOf(type, function.memid).Name, function.memid});
    }
    return properties;
}

} // namespace folvanex
