/*
 * Keeps a control's size and state and passes changes on to its window, if it has one.
 */
#include "platform/Control.h"

namespace folvanex {

void TCustomControl::CreateWnd() {
    if (Window)
        Window->CreateHandle();
}

void TCustomControl::SetSize(int width, int height) {
    if (width == Width && height == Height)
        return;
    Width = width;
    Height = height;
    // The new size is stored first, so the handler sees it and may call SetSize again; a repeated
    // size ends the recursion.
    if (OnResize)
        OnResize();
    UpdateWindow();
}

void TCustomControl::SetEnabled(bool value) {
    Enabled = value;
    UpdateWindow();
}

void TCustomControl::SetVisible(bool value) {
    Visible = value;
    UpdateWindow();
}

void TCustomControl::UpdateWindow() {
    if (Window)
        Window->ControlChanged();
}

} // namespace folvanex
