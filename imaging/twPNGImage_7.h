#pragma once

#include "imaging/common/BitmapGraphic.h"
#include "imaging/twImageProcs_7.h"

namespace folvanex {

enum class TPNGColorType : uint8_t { Gray = 0, RGB = 2, Palette = 3, GrayAlpha = 4, RGBAlpha = 6 };

/// How the file that was last loaded or saved stores its pixels.
struct TPNGHeader {
    uint8_t BitDepth = 0;
    TPNGColorType ColorType = TPNGColorType::Gray;
    uint8_t CompressionMethod = 0;
    uint8_t FilterMethod = 0;
    uint8_t InterlaceMethod = 0;
    /// Numbers the 15 pairs of colour type and bit depth in ascending order. Unlike the fields above it describes the
    /// decoded picture, whose samples have 1, 4 or 8 bits.
    uint8_t PixelKind = 0;
};

/// What a PNG file holds besides its colours.
struct TPNGInfo {
    TPNGHeader Header;
    bool HasBackground = false;
    TColor Background = clWhite;
    // In pixels per metre; 0 is unknown.
    int32_t XPelsPerUnit = 0;
    int32_t YPelsPerUnit = 0;
    TAlpha Alpha;
};

/// A PNG picture (ISO/IEC 15948). Samples of 16 bits keep their high byte, and those of 2 bits are widened to 4.
class TtwPNGImage : public TSizedBitmapGraphic {
public:
    std::string_view ClassName() const override { return "TtwPNGImage"; }
    /// Also takes another PNG picture, with all its information but the header.
    void Assign(TPersistent* source) override;

    /// Reads from the stream's position. Raises EInvalidGraphic or EZlibError, and then keeps the picture that it had.
    void LoadFromStream(TStream& stream) override;
    /// Raises EInvalidGraphic, and writes nothing, for a picture without pixels.
    void SaveToStream(TStream& stream) override;

    /// Forgets everything but the bitmap.
    void ResetHeader() { Info = {}; }

    TPNGInfo Info;

protected:
    void TakeBitmap(const TBMPImage& bitmap) override;
};

} // namespace folvanex
