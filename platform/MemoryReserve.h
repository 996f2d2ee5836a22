#pragma once

namespace folvanex {

// Raising an exception takes a little memory, and MinGW's runtime overflows the stack if there is none. So some is set
// aside, and released just before running out of memory is reported.

/// Sets the reserve aside unless it already is, and has a failing operator new release it.
void KeepMemoryReserve() noexcept;
/// For a failed allocation that did not go through operator new.
void ReleaseMemoryReserve() noexcept;

} // namespace folvanex
