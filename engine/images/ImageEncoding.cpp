/*
 * Turns a bitmap into image data for the PDF, or takes over data that are already coded.
 * EncodeBitmap sorts the bitmap into a colour class, looks up that class's compression setting,
 * describes the image and then runs the matching encoder. The MayPassThrough functions tell an
 * importer whether it can skip this and hand the file's own data to TakeCodedData.
 */
#include "engine/images/ImageEncoding.h"

#include "imaging/TIFImage_7.h"
#include "imaging/common/RGBTriples.h"
#include "imaging/jpegextra_7.h"
#include "platform/Zlib.h"

namespace folvanex {
namespace {

constexpr uint8_t JPEGQuality = 90;

/// Calls `take` with each row as the PDF wants it: without padding, and with red in front of green and blue.
template <class Take>
void ForEachRow(const TBitmap& bitmap, Take take) {
    // The buffer is filled only for 24-bit bitmaps; while it is empty, `take` gets the bitmap's
    // own row. It is reused from row to row, so `take` must use the bytes before it returns.
    TBytes rgb(bitmap.GetPixelFormat() == pf24bit ? bitmap.ScanLine(0).size() : 0);
    for (int y = 0; y < bitmap.GetHeight(); ++y) {
        SwapRedBlue(bitmap.ScanLine(y), rgb);
        take(rgb.empty() ? bitmap.ScanLine(y) : TByteSpan(rgb));
    }
}

void EncodePlain(const TBitmap& bitmap, TPDFImageRes& image) {
    image.Data.reserve(bitmap.ScanLine(0).size() * bitmap.GetHeight());
    ForEachRow(bitmap, [&](TByteSpan row) { image.Data.insert(image.Data.end(), row.begin(), row.end()); });
    image.Palette = ToRGBTriples(bitmap.Colors());
}

void EncodeFlate(const TBitmap& bitmap, TPDFImageRes& image) {
    TDeflater deflater;
    ForEachRow(bitmap, [&](TByteSpan row) { deflater.Write(row); });
    // The pixels must be finished before the palette is written, because the two become separate
    // compressed streams.
    image.Data = deflater.Finish();
    if (image.Indexed) {
        deflater.Write(ToRGBTriples(bitmap.Colors()));
        image.Palette = deflater.Finish();
    }
}

// Inverts the pixels in place, which is possible because EncodeBitmap owns its copy. Reading the
// second colour needs a palette of two, and FilterFor lets only bilevel bitmaps come here.
void EncodeFax(TBitmap& bitmap, TPDFImageRes& image) {
    // The encoder takes a set bit for white.
    for (int y = 0; bitmap.Colors()[1] != clWhite && y < bitmap.GetHeight(); ++y) {
        // Eight pixels flip at once: 0xF0 becomes 0x0F.
        for (uint8_t& pixels : bitmap.WritableScanLine(y))
            pixels ^= 0xFF;
    }
    TTIFImage tiff;
    tiff.Compression = TTIFFCompression::Group4;
    tiff.Assign(&bitmap);
    TakeCodedData(tiff, image);
}

void EncodeDCT(TBMPImage& bitmap, TPDFImageRes& image) {
    TJPEGImageExtra jpeg;
    jpeg.Assign(&bitmap);
    jpeg.Options.Quality = JPEGQuality;
    jpeg.SetGrayscale(bitmap.IsGrayPalette());
    jpeg.EnsureJPEGData();
    TakeCodedData(jpeg, image);
}

TxCompressFormat SettingFor(TColorClass colorClass, const TImageSettings& settings) {
    switch (colorClass) {
    case TColorClass::BlackAndWhite: return settings.GetCompressionBW();
    case TColorClass::Gray: return settings.GetCompressionGray();
    case TColorClass::Indexed: return settings.GetCompressionIndexed();
    default: return settings.GetCompressionRGB();
    }
}

} // namespace

TColorClass ColorClassOf(const TBitmap& bitmap) {
    if (bitmap.Colors().empty())
        return TColorClass::RGB;
    // The palette decides before the bit depth does, so a 1-bit bitmap in red and white is Indexed
    // and not BlackAndWhite.
    if (!IsGrayPalette(bitmap))
        return TColorClass::Indexed;
    return bitmap.GetPixelFormat() == pf1bit ? TColorClass::BlackAndWhite : TColorClass::Gray;
}

// A 1-bit bitmap in two middle greys counts as BlackAndWhite, yet gets cfZIP when that setting is
// cfGroup4. A value above cfJPEG also becomes cfZIP.
TxCompressFormat FilterFor(const TBitmap& bitmap, const TImageSettings& settings) {
    const TxCompressFormat wanted = SettingFor(ColorClassOf(bitmap), settings);
    // Group 4 data have no palette, so they cannot hold two other greys.
    if (wanted > cfJPEG || (wanted == cfGroup4 && !IsBilevelBitmap(bitmap)))
        return cfZIP;
    return wanted;
}

void EncodeBitmap(TBMPImage bitmap, const TImageSettings& settings, TPDFImageRes& image) {
    // Bitmaps without a palette, such as 32-bit ones, are brought to 24 bits, the one layout for
    // which ForEachRow reorders the colours.
    const bool hasPalette = !bitmap.Colors().empty();
    if (!hasPalette)
        bitmap.SetPixelFormat(pf24bit);
    image.Filter = FilterFor(bitmap, settings);
    // With a palette, a pixel is a single index and its format gives the bits; without one, a
    // pixel is three components of 8 bits.
    image.BitsPerComponent = hasPalette ? bitmap.GetPixelFormat() : pf8bit;
    // A full palette has 256 entries, one more than a byte can count.
    image.PaletteCount = static_cast<uint16_t>(bitmap.Colors().size());
    // Must be set before the switch, because EncodeFlate reads it to decide whether to write a
    // palette.
    image.Indexed = hasPalette && (image.Filter == cfNone || image.Filter == cfZIP);

    switch (image.Filter) {
    case cfNone: return EncodePlain(bitmap, image);
    case cfGroup4: return EncodeFax(bitmap, image);
    case cfZIP: return EncodeFlate(bitmap, image);
    case cfJPEG: return EncodeDCT(bitmap, image);
    }
}

bool MayPassThrough(const TJPEGImageExtra& jpeg, const TImageSettings& settings) {
    const TxCompressFormat wanted = SettingFor(jpeg.IsGrayscale() ? TColorClass::Gray : TColorClass::RGB, settings);
    // With the RGB setting at cfZIP, a compatible colour JPEG still passes through as long as
    // UseSourceCompression is on.
    return jpeg.IsPDFCompatible() && (wanted == cfJPEG || settings.UseSourceCompression);
}

bool MayPassThrough(const TTIFImage& tiff, const TImageSettings& settings) {
    return tiff.IsPDFCompatible() && (settings.GetCompressionBW() == cfGroup4 || settings.UseSourceCompression);
}

void TakeCodedData(const TTIFImage& tiff, TPDFImageRes& image) {
    image.Data = tiff.GetDataStream().TakeBytes();
    // EncodeFax sets these again after EncodeBitmap, but a TIFF that passes through gets them only
    // here.
    image.Filter = cfGroup4;
    image.BitsPerComponent = 1;
    image.PaletteCount = 2;
}

void TakeCodedData(TJPEGImageExtra& jpeg, TPDFImageRes& image) {
    image.Data = jpeg.GetJPEGStream()->TakeBytes();
    image.Filter = cfJPEG;
    // Read from the JPEG itself, so it holds for new data and for a file's own data alike.
    image.Gray = jpeg.IsGrayscale();
}

} // namespace folvanex
