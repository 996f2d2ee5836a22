/*
 * Starts JPEG and then GIF support, and shuts them down in reverse order.
 */
#include "imaging/Imaging.h"

#include "imaging/GIFImage_7.h"
#include "imaging/jpegextra_7.h"

namespace folvanex {

void InitializeImaging() {
    InitializeJPEG();
    InitializeGIF();
}

void FinalizeImaging() {
    FinalizeGIF();
    FinalizeJPEG();
}

} // namespace folvanex
