/*
 * Passes one bitmap in and out through the Assign protocol, with TakeBitmap as the point where a
 * derived class adapts what comes in.
 */
#include "imaging/common/BitmapGraphic.h"

namespace folvanex {

void TBitmapGraphic::Assign(TPersistent* source) {
    if (source && !dynamic_cast<TBitmap*>(source))
        return;
    // The temporary gives TakeBitmap a TBMPImage even if the source is a plain TBitmap or null.
    TBMPImage copy;
    copy.Assign(source);
    TakeBitmap(copy);
}

void TBitmapGraphic::AssignTo(TPersistent& dest) {
    if (dynamic_cast<TBitmap*>(&dest))
        dest.Assign(&Bitmap);
    else
        TGraphic::AssignTo(dest);
}

} // namespace folvanex
