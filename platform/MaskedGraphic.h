#pragma once

#include "platform/Bitmap.h"

namespace folvanex {

/// A picture that the system draws and that leaves parts of its rectangle uncovered: an icon or a metafile.
class TMaskedGraphic : public TGraphic {
public:
    /// A pf1bit bitmap of the picture's size, with the bit set for each pixel that is not covered.
    virtual TBitmap GetMask() = 0;
};

} // namespace folvanex
