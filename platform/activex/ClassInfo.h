#pragma once

#include "platform/activex/ErrorBoundary.h"

#include <vector>

namespace folvanex {

/// A property that can be both read and written, and has no index.
struct TPropertyInfo {
    std::wstring Name;
    DISPID ID;
};

/// What a type library says about one of its classes.
struct TClassInfo {
    TClassInfo(ITypeLib& library, REFCLSID classID);

    /// Those of the default interface, in its order.
    std::vector<TPropertyInfo> ReadWriteProperties() const;

    CLSID ClassID;
    std::wstring Name;
    std::wstring Description;
    /// The library's name, a dot and the class's name; and the default interface.
    TErrorSource Source;
    IID EventInterface{};
    TComPtr<ITypeInfo> ClassType;
    TComPtr<ITypeInfo> InterfaceType;
};

} // namespace folvanex
