#pragma once

namespace folvanex {

/// Shows the product's name and its maker's web address, and returns when the user has closed the dialog.
void ShowAboutBox();

} // namespace folvanex
