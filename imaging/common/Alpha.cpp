/*
 * Decides how the alpha values given for a palette describe transparency, and blends a picture
 * with an alpha mask onto a solid colour. ResolvePaletteAlpha works on the values that
 * GivenPaletteAlphas cuts to TrnsCount, and picks either one transparent index or a whole table.
 * BlendAlphaOntoColor checks that mask and picture fit together, and then hands BlendRows the
 * colour in the byte order of the scan line.
 */
#include "imaging/twImageProcs_7.h"

#include <algorithm>

namespace folvanex {
namespace {

/// `background` is one pixel, in the scan line's order of bytes.
template <size_t PixelSize>
void BlendRows(TBitmap& image, const TBitmap& mask, std::array<uint8_t, PixelSize> background) {
    for (int y = 0; y < image.GetHeight(); ++y) {
        auto sample = image.WritableScanLine(y).begin();
        // Each mask byte covers PixelSize samples. Alpha 255 keeps the sample and 0 gives the
        // background; a sample of 100 over 200 with alpha 51 becomes (5100 + 40800 + 127) / 255 =
        // 180.
        for (const unsigned alpha : mask.ScanLine(y)) {
            // A multiple of 1/255 is never near a tie, so integers round exactly as real numbers would.
            for (const unsigned beneath : background) {
                *sample = static_cast<uint8_t>((*sample * alpha + beneath * (255 - alpha) + 127) / 255);
                ++sample;
            }
        }
    }
}

} // namespace

TByteSpan TAlpha::GivenPaletteAlphas() const {
    return TByteSpan(PaletteAlphas).first(std::min<size_t>(TrnsCount, PaletteAlphas.size()));
}

void TAlpha::ResolvePaletteAlpha() {
    const TByteSpan alphas = GivenPaletteAlphas();
    const auto notOpaque = std::ssize(alphas) - std::ranges::count(alphas, Opaque);
    const auto transparent = std::ranges::find(alphas, 0);
    // One entry that is not opaque, and is 0, can be stated as an index: Opaque, 0, Opaque gives
    // index 1. A partly transparent entry, or a second one that is not opaque, needs the table. If
    // every entry is opaque, nothing changes.
    if (notOpaque == 1 && transparent != alphas.end()) {
        SetTransparentIndex(static_cast<uint8_t>(transparent - alphas.begin()));
    } else if (notOpaque > 0) {
        Kind = TAlphaKind::PaletteTable;
        HasTransparentColor = false;
    }
}

void TAlpha::SetTransparentIndex(uint8_t index) {
    Kind = TAlphaKind::Index;
    TransparentIndex = index;
    HasTransparentColor = true;
    TransparentColor = PaletteColors[index];
}

void BlendAlphaOntoColor(TBMPImage& image, const TAlpha& alpha, TColor color) {
    // BlendRows steps through picture and mask in parallel without checking sizes, so both must
    // have the same bounds. Otherwise the picture stays as it is.
    if (alpha.Kind != TAlphaKind::Mask || alpha.Mask.GetPixelFormat() != pf8bit ||
        alpha.Mask.GetBounds() != image.GetBounds())
        return;
    if (image.GetPixelFormat() == pf24bit)
        BlendRows(image, alpha.Mask, std::array{BlueOf(color), GreenOf(color), RedOf(color)});
    else if (image.GetPixelFormat() == pf8bit && image.IsGrayPalette() && IsGray(color))
        BlendRows(image, alpha.Mask, std::array{RedOf(color)});
}

} // namespace folvanex
