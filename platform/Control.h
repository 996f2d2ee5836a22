#pragma once

#include "platform/Canvas.h"

namespace folvanex {

/// A control that paints itself. This is its portable state; the ActiveX layer gives it a window.
class TCustomControl {
public:
    TCustomControl() = default;
    TCustomControl(const TCustomControl&) = delete;
    TCustomControl& operator=(const TCustomControl&) = delete;
    virtual ~TCustomControl() = default;
};

} // namespace folvanex
