#pragma once

namespace folvanex {

/// Runs the start-up of the format units, which reads the screen's depth and registers their picture classes. It must
/// come before any picture is loaded, and no other thread may use this layer meanwhile.
void InitializeImaging();

/// Undoes it.
void FinalizeImaging();

} // namespace folvanex
