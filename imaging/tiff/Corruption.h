#pragma once

#include "platform/Exception.h"

namespace folvanex {

/// A strip's data do not give its rows.
class ECorruptStrip : public EInvalidGraphic {
public:
    ECorruptStrip() : EInvalidGraphic("TIFF file image data corrupted") {}
};

} // namespace folvanex
