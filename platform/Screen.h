#pragma once

#include "platform/Color.h"

#include <optional>

namespace folvanex {

// The real screen on Windows; elsewhere, a true-colour one.

/// Bits per pixel times planes.
int ScreenDepth();

/// Whether the screen shows at most 256 colours.
bool ScreenHasPalette();

/// Makes ScreenHasPalette judge by `depth`, or by the real screen again for nothing.
void OverrideScreenDepth(std::optional<int> depth);

/// The 20 colours that the system reserves on a palette screen.
TPalette StockPalette();

/// The system's 256 colours for dithering on the screen.
TPalette HalftonePalette();

/// The colour of a window's background.
TColor WindowColor();

} // namespace folvanex
