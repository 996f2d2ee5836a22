/*
 * Assignment goes from the destination's Assign to the source's AssignTo, so either class can
 * override its half; otherwise EConvertError names both, with "nil" for a null source.
 */
#include "platform/Persistent.h"

#include "platform/Exception.h"

namespace folvanex {
namespace {

[[noreturn]] void RaiseAssignError(std::string_view source, std::string_view dest) {
    throw EConvertError(std::string("Cannot assign a ").append(source).append(" to a ").append(dest));
}

} // namespace

void TPersistent::Assign(TPersistent* source) {
    if (!source)
        RaiseAssignError("nil", ClassName());
    source->AssignTo(*this);
}

void TPersistent::AssignTo(TPersistent& dest) {
    RaiseAssignError(ClassName(), dest.ClassName());
}

} // namespace folvanex
