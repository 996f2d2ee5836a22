/*
 * Turns a bitmap into a TIFF page whose data form a single strip. EncodePage first lets
 * ChooseColorKind settle the kind of page and the bitmap's format, because depth, photometric
 * interpretation, colour map and samples all follow from these. The compression must be settled
 * before the photometric interpretation, which depends on it.
 */
#include "imaging/qlUtils_7.h"
#include "imaging/tiff/FaxEncoder.h"
#include "imaging/tiff/Page.h"

namespace folvanex {
namespace {

/// Whether samples of the bitmap's own depth can give every one of its greys.
bool IsGrayscaleBitmap(const TBitmap& bitmap) {
    // The 16 levels of a 4-bit sample are multiples of 17: level 5 is 85. A grey of 100 has none,
    // so such a bitmap is stored with its palette.
    const auto fitsFourBits = [](TColor gray) { return RedOf(gray) % 17 == 0; };
    return IsGrayPalette(bitmap) &&
           (bitmap.GetPixelFormat() == pf8bit || std::ranges::all_of(bitmap.Colors(), fitsFourBits));
}

/// Leaves the bitmap in the format that has the page's depth.
TPageKind ChooseColorKind(TBitmap& bitmap) {
    if (bitmap.Colors().empty()) {
        bitmap.SetPixelFormat(pf24bit);
        return TPageKind::RGB;
    }
    if (IsBilevelBitmap(bitmap))
        return TPageKind::Bilevel;
    if (bitmap.GetPixelFormat() != pf1bit)
        return IsGrayscaleBitmap(bitmap) ? TPageKind::Gray : TPageKind::Palette;
    // Two colours other than black and white need a colour map, and TIFF palette images have 4 or
    // 8 bits per sample.
    bitmap.SetPixelFormat(pf4bit);
    return TPageKind::Palette;
}

TPhotometric PhotometricFor(TPageKind kind, const TBitmap& bitmap, TTIFFCompression compression) {
    if (kind == TPageKind::RGB || kind == TPageKind::Palette)
        return kind == TPageKind::RGB ? TPhotometric::RGB : TPhotometric::Palette;
    // Group 4 codes a set bit as white, which readers take for the sample 0.
    const int indexOfZero = compression == TTIFFCompression::Group4 ? 1 : 0;
    // With the palette white, black, index 0 is white and gives WhiteIsZero; under Group 4, index
    // 1 is looked at instead and gives BlackIsZero.
    const bool whiteIsZero = kind == TPageKind::Bilevel && bitmap.Colors()[indexOfZero] == clWhite;
    return whiteIsZero ? TPhotometric::WhiteIsZero : TPhotometric::BlackIsZero;
}

std::vector<uint16_t> ColorMapOf(const TPalette& palette) {
    std::vector<uint16_t> map;
    for (const auto component : {RedOf, GreenOf, BlueOf}) {
        // Multiplying by 257 spreads 0 to 255 over the full 16 bits: 255 becomes 65535. PaletteOf
        // in the decoder divides by the same number.
        for (const TColor color : palette)
            map.push_back(static_cast<uint16_t>(component(color) * 257));
    }
    return map;
}

TBytes SamplesOf(const TBitmap& bitmap, int y, TPageKind kind) {
    TBytes samples = ToBytes(bitmap.ScanLine(y));
    const int bits = bitmap.GetPixelFormat();
    if (kind == TPageKind::RGB)
        SwapRedBlue(samples, samples);
    // Replaces each palette index by its grey level, since a Gray page has no colour map. At 4
    // bits, grey 0x55 is shifted to 5; at 8 bits the shift is 0. Other kinds skip the loop.
    for (int x = 0; kind == TPageKind::Gray && x < bitmap.GetWidth(); ++x) {
        const TColor gray = bitmap.Colors()[GetPackedPixel(samples, x, bits)];
        SetPackedPixel(samples, x, bits, static_cast<uint8_t>(RedOf(gray) >> (8 - bits)));
    }
    return samples;
}

TBytes EncodeStrip(const TBitmap& bitmap, TPageKind kind, TTIFFCompression compression) {
    // Codes the bitmap's bits directly, without SamplesOf. That works because EncodePage permits
    // Group 4 for Bilevel pages alone.
    if (compression == TTIFFCompression::Group4)
        return EncodeGroup4(bitmap);
    TByteWriter strip;
    for (int y = 0; y < bitmap.GetHeight(); ++y) {
        // Each row is packed by a call of its own, as TIFF allows no packet to cross a row
        // boundary.
        if (compression == TTIFFCompression::PackBits)
            PackBits(strip, SamplesOf(bitmap, y, kind));
        else
            strip.WriteBytes(SamplesOf(bitmap, y, kind));
    }
    return strip.TakeBytes();
}

} // namespace

TTIFFPage EncodePage(TBitmap bitmap, TTIFFCompression wanted) {
    const TPageKind kind = ChooseColorKind(bitmap);
    TTIFFPage page;
    // Group 4 asked for a page that is not Bilevel leaves the page's default compression in place.
    if (wanted == TTIFFCompression::PackBits || (wanted == TTIFFCompression::Group4 && kind == TPageKind::Bilevel))
        page.Compression = wanted;
    page.ImageWidth = bitmap.GetWidth();
    page.ImageLength = bitmap.GetHeight();
    page.RowsPerStrip = page.ImageLength;
    page.SamplesPerPixel = kind == TPageKind::RGB ? 3 : 1;
    // A 24-bit bitmap gives three samples of 8 bits; the other formats give one sample of their
    // own depth.
    page.BitsPerSample.assign(page.SamplesPerPixel, std::min(bitmap.GetPixelFormat(), pf8bit));
    page.PhotometricInterpretation = PhotometricFor(kind, bitmap, page.Compression);
    if (kind == TPageKind::Palette)
        page.ColorMap = ColorMapOf(bitmap.Colors());

    page.DataStream = TBEMemoryStream(EncodeStrip(bitmap, kind, page.Compression));
    const size_t size = page.DataStream.Bytes().size();
    // The strip begins at 0 because DataStream holds nothing else.
    page.Strips = {{0, size, static_cast<uint32_t>(size)}};
    return page;
}

} // namespace folvanex
