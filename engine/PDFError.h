/*
 * Gives the engine its own exception type, built like Exception.
 */
#pragma once

#include "platform/Exception.h"

namespace folvanex {

class EPDFError : public Exception {
public:
    using Exception::Exception;
};

} // namespace folvanex
