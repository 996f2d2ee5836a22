#include "imaging/Imaging.h"

namespace folvanex {

void InitializeImaging() {}

void FinalizeImaging() {}

} // namespace folvanex
