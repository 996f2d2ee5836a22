#pragma once

#include "platform/MaskedGraphic.h"
#include "platform/win32/WinAPI.h"

namespace folvanex {

/// An enhanced metafile. Its size is that of its frame, in pixels of the device that it was recorded for.
class TMetafile : public TMaskedGraphic {
public:
    std::string_view ClassName() const override { return "TMetafile"; }

    void LoadFromStream(TStream& stream) override;
    void SaveToStream(TStream& stream) override;

    bool GetEmpty() const override { return Width <= 0 || Height <= 0; }
    int GetWidth() const override { return Width; }
    int GetHeight() const override { return Height; }

    void Draw(TCanvas& canvas, const TRect& rect) override;
    TBitmap GetMask() override;

private:
    TBitmap PaintOnColor(TColor background);

    TOwnedHandle<HENHMETAFILE, DeleteEnhMetaFile> Handle;
    int Width = 0;
    int Height = 0;
};

} // namespace folvanex
