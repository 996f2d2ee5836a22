/*
 * Declares an icon graphic that draws from a system handle but saves from the bytes it was loaded
 * from.
 */
#pragma once

#include "platform/MaskedGraphic.h"
#include "platform/win32/WinAPI.h"

namespace folvanex {

/// The first picture of an icon file.
class TIcon : public TMaskedGraphic {
public:
    std::string_view ClassName() const override { return "TIcon"; }

    void LoadFromStream(TStream& stream) override;
    void SaveToStream(TStream& stream) override { stream.Write(File); }

    bool GetEmpty() const override { return !Handle; }
    int GetWidth() const override { return Width; }
    int GetHeight() const override { return Height; }

    void Draw(TCanvas& canvas, const TRect& rect) override;
    TBitmap GetMask() override;

private:
    // The whole file as loaded, so saving also writes back the pictures after the first, which
    // Handle does not hold.
    TBytes File;
    TOwnedHandle<HICON, DestroyIcon> Handle;
    int Width = 0;
    int Height = 0;
};

} // namespace folvanex
