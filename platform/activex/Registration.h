#pragma once

#include "platform/activex/ControlFactory.h"

namespace folvanex {

/// Writes the class's keys under HKEY_CLASSES_ROOT and registers the module's type library.
void RegisterControl(const TActiveXControlFactory& factory);

/// Removes both. What is not there is no error.
void UnregisterControl(const TActiveXControlFactory& factory);

} // namespace folvanex
