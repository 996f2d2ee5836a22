#include "imaging/Imaging.h"

#include "imaging/jpegextra_7.h"

namespace folvanex {

void InitializeImaging() {
    InitializeJPEG();
}

void FinalizeImaging() {
    FinalizeJPEG();
}

} // namespace folvanex
