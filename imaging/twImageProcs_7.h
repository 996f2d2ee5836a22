#pragma once

#include "imaging/bmpimage_7.h"

#include <array>

namespace folvanex {

using TColorTable = std::array<TColor, 256>;

enum class TAlphaKind : uint8_t {
    Index = 0,        ///< One palette entry or grey level, TransparentIndex, is transparent.
    PaletteTable = 1, ///< The first TrnsCount palette entries have an alpha value each.
    GrayKey = 2,      ///< The grey sample KeyGrey is transparent. Only a writer's caller sets this.
    ColorKey = 3,     ///< The colour of KeyRed, KeyGreen and KeyBlue is transparent.
    Mask = 4,         ///< Every pixel has an alpha value.
    None = 5,
};

/// Describes which parts of a picture are transparent. An alpha value runs from 0, transparent, to 255, opaque.
class TAlpha {
public:
    static constexpr uint8_t Opaque = 255;

    TAlpha() { PaletteAlphas.fill(Opaque); }

    void Assign(const TAlpha& source) { *this = source; }
    void Clear() { Assign(TAlpha()); }

    TBitmap& GetMask() { return Mask; }
    int GetWidth() const { return Mask.GetWidth(); }
    int GetHeight() const { return Mask.GetHeight(); }
    void SetWidth(int width) { Mask.SetWidth(width); }
    void SetHeight(int height) { Mask.SetHeight(height); }

    uint8_t GetPaletteAlpha(uint8_t index) const { return PaletteAlphas[index]; }
    void SetPaletteAlpha(uint8_t index, uint8_t alpha) { PaletteAlphas[index] = alpha; }
    void SetPaletteColor(uint8_t index, TColor color) { PaletteColors[index] = color; }

    /// The alpha values that TrnsCount covers.
    TByteSpan GivenPaletteAlphas() const;
    /// Chooses the simplest kind that expresses those values. If they are all opaque, nothing changes.
    void ResolvePaletteAlpha();
    /// Makes one entry of PaletteColors the transparent one.
    void SetTransparentIndex(uint8_t index);

    TAlphaKind Kind = TAlphaKind::None;
    /// One alpha value for each pixel, if the kind is Mask.
    TBitmap Mask{pf8bit, 0, 0};
    bool HasTransparentColor = false;
    TColor TransparentColor = clBlack;
    TColorTable PaletteColors{};
    std::array<uint8_t, 256> PaletteAlphas;
    uint16_t TrnsCount = 0;
    // Samples as the file stores them, with up to 16 bits.
    uint16_t KeyGrey = 0;
    uint16_t KeyRed = 0;
    uint16_t KeyGreen = 0;
    uint16_t KeyBlue = 0;
    uint8_t TransparentIndex = 0;
};

/// Lays the image over a solid colour, in place. It takes an alpha mask of the image's size, and either a pf24bit image
/// or a grey pf8bit image and a grey colour; anything else leaves the image as it is.
void BlendAlphaOntoColor(TBMPImage& image, const TAlpha& alpha, TColor color);

/// An entry of a device-independent bitmap's colour table.
struct TRGBQuad {
    uint8_t Blue = 0;
    uint8_t Green = 0;
    uint8_t Red = 0;
    uint8_t Reserved = 0;
};

// These two fill up with black where the bitmap's palette ends.
TColorTable GetBitmapColors(const TBitmap& bitmap);
std::array<TRGBQuad, 256> ReadColorTable(const TBitmap& bitmap, uint16_t start, uint16_t count);

/// Gives the bitmap the first 2^(n + 1) colours as its palette. The pixels keep their values.
void SetBitmapColors(TBitmap& bitmap, const TColorTable& colors, uint8_t n);

/// Copies a bitmap with its palette. The pixels keep their values.
void CopyScanLines(TBitmap& source, TBitmap& dest);

} // namespace folvanex
