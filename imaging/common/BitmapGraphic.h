#pragma once

#include "imaging/bmpimage_7.h"

namespace folvanex {

/// The base of the picture classes that only convert between their format and one bitmap.
class TBitmapGraphic : public TGraphic {
public:
    /// Takes a bitmap without its resolution; null empties the picture. Any other source is ignored.
    void Assign(TPersistent* source) override;
    /// A bitmap gets the pixels and the palette, and nothing else that the file said.
    void AssignTo(TPersistent& dest) override;

    TBMPImage& GetBitmap() { return Bitmap; }

protected:
    /// Called by Assign with the new picture.
    virtual void TakeBitmap(const TBMPImage& bitmap) { Bitmap = bitmap; }

    TBMPImage Bitmap;
};

/// The same for a picture that also shows its bitmap's size. It still cannot be drawn.
class TSizedBitmapGraphic : public TBitmapGraphic {
public:
    bool GetEmpty() const override { return GetHeight() == 0; }
    int GetWidth() const override { return Bitmap.GetWidth(); }
    int GetHeight() const override { return Bitmap.GetHeight(); }
    void SetWidth(int width) override { Bitmap.SetWidth(width); }
    void SetHeight(int height) override { Bitmap.SetHeight(height); }

    void Draw(TCanvas&, const TRect&) override { throw EInvalidGraphic("Function not supported"); }
};

} // namespace folvanex
