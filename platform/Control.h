#pragma once

#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"
#include "platform/Canvas.h"

#include <functional>

namespace folvanex {

/// The object through which a container hosts a control.
class TControlHost {
public:
    virtual ~TControlHost() = default;

    /// Whether the container is being designed. False if it cannot be asked.
    virtual bool HostInDesignMode() = 0;
};

/// The window system's side of a control.
class TControlWindow {
public:
    virtual ~TControlWindow() = default;

    virtual void CreateHandle() = 0;
    /// The control's size, or whether it is visible or enabled, has changed.
    virtual void ControlChanged() = 0;
    /// A bitmap among the module's resources.
    virtual TBitmap LoadBitmapResource(std::u16string_view name) = 0;
};

/// A control that paints itself. This is its portable state; the ActiveX layer gives it a window.
class TCustomControl {
public:
    TCustomControl() = default;
    TCustomControl(const TCustomControl&) = delete;
    TCustomControl& operator=(const TCustomControl&) = delete;
    virtual ~TCustomControl() = default;

    /// Called whenever the control has to be shown and its window does not exist.
    virtual void CreateWnd();
    /// The canvas is already filled with the background colour.
    virtual void Paint(TCanvas& canvas) = 0;

    // The properties that a container keeps. They always take the same number of bytes.
    virtual void WritePublished(TByteWriter& writer) const = 0;
    virtual void ReadPublished(TByteReader& reader) = 0;

    // In pixels.
    int GetWidth() const { return Width; }
    int GetHeight() const { return Height; }
    /// A new size calls OnResize, which may set another.
    void SetSize(int width, int height);

    bool GetEnabled() const { return Enabled; }
    bool GetVisible() const { return Visible; }
    void SetEnabled(bool value);
    void SetVisible(bool value);
    /// A control that is not visible is still shown to a designer.
    bool IsShowing() const { return Visible || Designing; }

    bool GetSubComponent() const { return SubComponent; }
    void SetSubComponent(bool value) { SubComponent = value; }

    // A control reads from left to right, and has neither children to align or dock nor an action.
    bool AlignDisabled() const { return false; }
    int VisibleDockClientCount() const { return 0; }
    int DrawTextBiDiModeFlagsReadingOnly() const { return 0; }
    bool IsRightToLeft() const { return false; }
    bool UseRightToLeftReading() const { return false; }
    bool UseRightToLeftScrollBar() const { return false; }
    void InitiateAction() {}

    /// Not owned; null for a control that cannot be shown.
    TControlWindow* Window = nullptr;
    /// Only remembered: painting always goes through a buffer.
    bool DoubleBuffered = false;

protected:
    std::function<void()> OnResize;
    bool Designing = false;

private:
    void UpdateWindow();

    int Width = 0;
    int Height = 0;
    bool Enabled = true;
    bool Visible = true;
    bool SubComponent = false;
};

} // namespace folvanex
