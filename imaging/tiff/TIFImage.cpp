/*
 * Decides which TIFF pages can be decoded and converts between the page of a TTIFImage and
 * bitmaps. PageKind sorts a page by its photometric value and the size of its first sample.
 * CheckSupported tests the other fields against that kind and raises EInvalidGraphic with the
 * first reason it finds. Assign encodes a bitmap into Page at once, while AssignTo decodes Page
 * anew on each call.
 */
#include "imaging/tiff/Page.h"

namespace folvanex {
namespace {

void Require(bool holds, const char* message) {
    if (!holds)
        throw EInvalidGraphic(message);
}

/// Whether each sample has a size, and the first `count` have this one.
bool HasSamples(const TTIFFPage& page, size_t count, int bits) {
    const std::span<const uint16_t> sizes = page.BitsPerSample;
    // The size is compared before first(count), which needs that many elements.
    return sizes.size() == page.SamplesPerPixel && sizes.size() >= count &&
           std::ranges::all_of(sizes.first(count), [bits](int size) { return size == bits; });
}

constexpr const char* UnsupportedFormat = "TIFF file has unknown or unsupported format";

[[noreturn]] void RefuseKind(TPhotometric photometric) {
    Require(photometric != TPhotometric::YCbCr, "TIFF file YCbCr format not supported");
    // Bilevel and gray values get past this, as their bit depth is the trouble: 16-bit gray ends
    // at the general message.
    Require(photometric <= TPhotometric::BlackIsZero, "TIFF file PhotometricInterpretation value not supported");
    throw EInvalidGraphic(UnsupportedFormat);
}

void CheckKind(const TTIFFPage& page) {
    const int bits = page.BitsPerSample[0];
    const bool hasOneSample = HasSamples(page, 1, bits) && page.SamplesPerPixel == 1;
    switch (page.PageKind()) {
    case TPageKind::None: RefuseKind(page.PhotometricInterpretation);
    case TPageKind::Bilevel: return Require(hasOneSample, "TIFF file error in bilevel image data");
    case TPageKind::Gray:
        // Gray may carry one extra sample, but the next check allows that only with 8 bits.
        Require(HasSamples(page, 1, bits) && page.SamplesPerPixel <= 2, "TIFF file error in grayscale image data");
        return Require(hasOneSample || bits == 8, UnsupportedFormat);
    case TPageKind::RGB:
        return Require(HasSamples(page, 3, 8) ||
                           (HasSamples(page, 3, 16) && page.Compression == TTIFFCompression::None),
                       "TIFF file error in RGB image data");
    case TPageKind::Palette:
        // The map needs three values for each colour: 48 for 4 bits, 768 for 8. Testing `bits`
        // first keeps the shift in range.
        Require(hasOneSample && (bits == 1 || bits == 4 || bits == 8) && page.ColorMap.size() >= 3U << bits,
                "TIFF file error in palette image data");
        return Require(bits != 1, "TIFF file colour depth not supported");
    case TPageKind::CMYK:
        return Require(HasSamples(page, 4, 8) && page.InkSet == 1 && page.NumberOfInks == 4,
                       "TIFF file Separated image format not supported");
    }
}

bool HasKnownCoding(const TTIFFPage& page) {
    using enum TTIFFCompression;
    const bool isBilevel = page.PageKind() == TPageKind::Bilevel;
    // Bit 0 marks two-dimensional coding, which DecodeGroup3 does not handle.
    const bool isTwoDimensional = (page.T4Options & 1) != 0;
    switch (page.Compression) {
    case None:
    case LZW:
    case PackBits: return true;
    case ModifiedHuffman:
    case Group4: return isBilevel;
    case Group3: return isBilevel && !isTwoDimensional;
    default: return false;
    }
}

} // namespace

TPageKind TTIFFPage::PageKind() const {
    switch (PhotometricInterpretation) {
    case TPhotometric::WhiteIsZero:
    case TPhotometric::BlackIsZero:
        if (BitsPerSample[0] == 1)
            return TPageKind::Bilevel;
        return BitsPerSample[0] == 4 || BitsPerSample[0] == 8 ? TPageKind::Gray : TPageKind::None;
    case TPhotometric::RGB: return TPageKind::RGB;
    case TPhotometric::Palette: return TPageKind::Palette;
    default: return IsCMYK() ? TPageKind::CMYK : TPageKind::None;
    }
}

void CheckSupported(const TTIFFPage& page) {
    CheckKind(page);
    // Separate planes make no difference to a page with a single sample.
    Require(page.PlanarConfiguration != 2 || page.SamplesPerPixel == 1, UnsupportedFormat);
    // HasKnownCoding would refuse JPEG too, but with a less exact message.
    Require(page.Compression != TTIFFCompression::JPEG, "JPEG Compression not supported");
    Require(HasKnownCoding(page), "Unknown or unsupported Compression method");
}

void TTIFImage::Assign(TPersistent* source) {
    // Any other source, null included, leaves the page as it was.
    if (const auto* bitmap = dynamic_cast<const TBitmap*>(source))
        Page = EncodePage(*bitmap, Compression);
}

void TTIFImage::AssignTo(TPersistent& dest) {
    if (!dynamic_cast<TBitmap*>(&dest))
        return TGraphic::AssignTo(dest);
    TBitmap bitmap = DecodePage(Page);
    dest.Assign(&bitmap);
}

// Joins the strips as they are stored, still coded, and rewinds the result for reading.
TMemoryStream TTIFImage::GetDataStream() const {
    TMemoryStream data;
    for (const TStrip& strip : Page.Strips)
        data.Write(Page.BytesOf(strip));
    data.SetPosition(0);
    return data;
}

bool TTIFImage::IsPDFCompatible() const {
    // The count is tested first, so that Strips[0] exists. A Size below ByteCount means that the
    // file broke off within the strip.
    const bool isOneWholeStrip =
        Page.StripCount() == 1 && Page.Strips[0].Size != 0 && Page.Strips[0].Size == Page.Strips[0].ByteCount;
    // Each Group 4 strip starts from a new white reference row, so several strips joined together
    // would not decode as one.
    return Page.Compression == TTIFFCompression::Group4 && isOneWholeStrip && !Page.FillOrderReversed() &&
           Page.PhotometricInterpretation == TPhotometric::WhiteIsZero && Page.SamplesPerPixel == 1 &&
           HasSamples(Page, 1, 1);
}

} // namespace folvanex
