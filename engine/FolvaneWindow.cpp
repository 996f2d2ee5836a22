/*
 * Runs the control's visible side: it holds a fixed icon size, paints the icon in design mode
 * only, and stores two settings as bytes. CreateWnd settles the design flag before the window
 * exists, and Paint then relies on both.
 */
#include "engine/Folvane.h"

namespace folvanex {

TFolvane::TFolvane() {
    // Containers ask for the size before there is a window.
    OnResize = [this] { KeepIconSize(); };
    KeepIconSize();
}

void TFolvane::KeepIconSize() {
    constexpr int IconSize = 32;
    SetSize(IconSize, IconSize);
}

void TFolvane::CreateWnd() {
    UpdateDesignFlag();
    TCustomControl::CreateWnd();
}

void TFolvane::UpdateDesignFlag() {
    // IsDesigning may have to ask HostControl, so it must run before the pointer is cleared.
    DesignMode = IsDesigning();
    HostControl = nullptr;
}

bool TFolvane::IsDesigning() {
    if (!HostControl)
        return Designing;
    if (!Designing && HostControl->HostInDesignMode()) {
        Designing = true;
        return true;
    }
    return DesignMode;
}

void TFolvane::Paint(TCanvas& canvas) {
    if (DesignMode && Window) {
        TBitmap icon = Window->LoadBitmapResource(u"ICON32");
        canvas.Draw(0, 0, icon);
    }
}

void TFolvane::WritePublished(TByteWriter& writer) const {
    // ReadPublished expects these two bytes in the same order.
    writer.WriteByte(DefaultPageSize);
    writer.WriteByte(Units);
}

void TFolvane::ReadPublished(TByteReader& reader) {
    DefaultPageSize = static_cast<TPageSize>(reader.ReadByte());
    Units = static_cast<TUnitsMeas>(reader.ReadByte());
}

} // namespace folvanex
