#pragma once

#include "platform/Bitmap.h"

namespace folvanex {

/// The picture that every format is decoded into and encoded from: a bitmap that also knows its resolution.
///
/// It reads BMP data itself. Every other format has a TGraphic of its own, used in three steps: create it, call
/// LoadFromStream, and pass it to this class's Assign, which reaches the reader's AssignTo.
class TBMPImage : public TBitmap {
public:
    using TBitmap::TBitmap;
    TBMPImage() = default;
    explicit TBMPImage(const TBitmap& bitmap) : TBitmap(bitmap) {}

    std::string_view ClassName() const override { return "TBMPImage"; }
    /// The resolution is not part of what a bitmap takes over.
    void AssignTo(TPersistent& dest) override;

    /// Reads the whole stream, wherever it stands.
    void LoadFromStream(TStream& stream) override;
    /// A file in any format but pf24bit leaves the stream at position 0.
    void SaveToStream(TStream& stream) override;

    // In pixels per metre; 0 is unknown.
    int32_t GetXPelsPerMeter() const { return XPelsPerMeter; }
    int32_t GetYPelsPerMeter() const { return YPelsPerMeter; }
    void SetXPelsPerMeter(int32_t value) { XPelsPerMeter = value; }
    void SetYPelsPerMeter(int32_t value) { YPelsPerMeter = value; }

    bool IsGrayPalette() const;

private:
    int32_t XPelsPerMeter = 0;
    int32_t YPelsPerMeter = 0;
};

/// Whether the bitmap has a palette, and only greys in it.
bool IsGrayPalette(const TBitmap& bitmap);

/// Whether the bitmap is pf1bit and its two colours are exactly black and white, in either order.
bool IsBilevelBitmap(const TBitmap& bitmap);

int32_t DpiToPelsPerMeter(double dpi);
int32_t PelsPerMeterToDpi(double pelsPerMeter);

} // namespace folvanex
