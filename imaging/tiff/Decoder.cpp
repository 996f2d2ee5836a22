/*
 * Turns a TIFF page into a bitmap. DecodePage checks the page and picks a reader by its kind; each
 * reader chooses a pixel format and a palette and hands ReadRows a function that converts one row.
 * ReadRows gets the unpacked rows from TStripDecoder, so the converters deal only with sample
 * layout, never with compression or strips.
 */
#include "imaging/common/CMYK.h"
#include "imaging/tiff/Page.h"
#include "imaging/tiff/Strips.h"

namespace folvanex {
namespace {

/// Makes a bitmap of the page's size, and has `convert(samples, row)` fill each of its rows.
template <class Convert>
TBitmap ReadRows(const TTIFFPage& page, TPixelFormat format, const TPalette& palette, Convert convert) {
    TStripDecoder strips(page);
    TBitmap bitmap(format, page.ImageWidth, page.ImageLength, palette);
    // A page without pixels is returned as it is, so converters can count on a row with bytes in
    // it, as ReadBilevel does with row.back().
    if (!bitmap.GetEmpty())
        strips.ForEachRow([&](int y, TByteSpan samples) { convert(samples, bitmap.WritableScanLine(y)); });
    return bitmap;
}

// Relies on the values of TPixelFormat being bit depths.
TPixelFormat IndexedFormatOf(const TTIFFPage& page) {
    return static_cast<TPixelFormat>(page.BitsPerSample[0]);
}

/// The bits that turn a sample into an index of the ramp from black to white.
uint8_t InversionOf(const TTIFFPage& page) {
    return page.PhotometricInterpretation == TPhotometric::WhiteIsZero ? 0xFF : 0x00;
}

TBitmap ReadBilevel(const TTIFFPage& page) {
    // Keeps the pixels of the last byte and clears its padding, which the inversion may have set.
    // Width 10 uses 2 bits: 0xFF00 >> 2 is 0x3FC0, cut to 0xC0. Width 16 uses all 8 and gives
    // 0xFF.
    const auto usedBits = static_cast<uint8_t>(0xFF00 >> ((page.ImageWidth + 7) % 8 + 1));
    return ReadRows(page, pf1bit, {}, [usedBits, inversion = InversionOf(page)](TByteSpan samples, TWritableSpan row) {
        std::ranges::transform(samples, row.begin(), [inversion](uint8_t bits) -> uint8_t { return bits ^ inversion; });
        row.back() &= usedBits;
    });
}

TBitmap ReadGrayscale(const TTIFFPage& page) {
    const auto convert = [step = page.SamplesPerPixel, inversion = InversionOf(page)](TByteSpan samples,
                                                                                      TWritableSpan row) {
        // A step above 1 passes over extra samples. At 4 bits a byte holds two pixels, and the XOR
        // inverts both: 0x3A becomes 0xC5.
        for (size_t i = 0; i < row.size(); ++i)
            row[i] = samples[i * step] ^ inversion;
    };
    return ReadRows(page, IndexedFormatOf(page), {}, convert);
}

TPalette PaletteOf(const TTIFFPage& page) {
    TPalette palette(PaletteSizeOf(IndexedFormatOf(page)));
    const size_t count = palette.size();
    const std::span<const uint16_t> map = std::span(page.ColorMap).first(3 * count);
    // Some writers store 8-bit values.
    const int divisor = std::ranges::max(map) < 256 ? 1 : 257;
    // Rounds to the nearest level: 65535 gives 255 and 32768 gives 128. With divisor 1 the value
    // stays as it is. The map holds all reds, then all greens, then all blues, hence the offsets
    // of `count` below.
    const auto level = [&](size_t index) { return static_cast<uint8_t>((map[index] + divisor / 2) / divisor); };
    for (size_t i = 0; i < count; ++i)
        palette[i] = MakeColor(level(i), level(count + i), level(2 * count + i));
    return palette;
}

TBitmap ReadPalette(const TTIFFPage& page) {
    return ReadRows(page, IndexedFormatOf(page), PaletteOf(page),
                    [](TByteSpan samples, TWritableSpan row) { std::ranges::copy(samples, row.begin()); });
}

/// `colorOf` gets the samples from a pixel's first on.
template <class ColorOf>
TBitmap ReadColors(const TTIFFPage& page, ColorOf colorOf) {
    // In bytes: 6 for three 16-bit samples, 4 for four 8-bit ones.
    const size_t step = page.SamplesPerPixel * page.BitsPerSample[0] / 8;
    return ReadRows(page, pf24bit, {}, [step, colorOf](TByteSpan samples, TWritableSpan row) {
        for (size_t from = 0, to = 0; to < row.size(); from += step, to += 3)
            StoreBGR(row.subspan(to), colorOf(samples.subspan(from)));
    });
}

TBitmap ReadRGB(const TTIFFPage& page) {
    const size_t size = page.BitsPerSample[0] / 8;
    // Only the most significant byte of a sample is used. Little-endian 16-bit samples are read at
    // 1, 3 and 5, big-endian ones at 0, 2 and 4; with 8 bits both orders give 0.
    const size_t high = page.DataStream.BigEndian ? 0 : size - 1;
    return ReadColors(page, [=](TByteSpan at) { return MakeColor(at[high], at[high + size], at[high + 2 * size]); });
}

TBitmap ReadCMYK(const TTIFFPage& page) {
    return ReadColors(page, [](TByteSpan at) { return CMYKToRGB(at[0], at[1], at[2], at[3]); });
}

} // namespace

TBitmap DecodePage(const TTIFFPage& page) {
    // Has to come first, since the readers index BitsPerSample and the samples without checks of
    // their own.
    CheckSupported(page);
    switch (page.PageKind()) {
    case TPageKind::Bilevel: return ReadBilevel(page);
    case TPageKind::Gray: return ReadGrayscale(page);
    case TPageKind::Palette: return ReadPalette(page);
    case TPageKind::RGB: return ReadRGB(page);
    default: return ReadCMYK(page);
    }
}

} // namespace folvanex
