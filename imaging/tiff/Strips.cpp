/*
 * Turns the stored strips of a supported page into rows of samples. The constructor measures each
 * strip against the rows that it must hold, before any is decoded. ForEachRow then takes the
 * strips in order, corrects their bit order, expands them and passes on the rows one by one.
 * Intermediate results live in two buffers that are reused from strip to strip.
 */
#include "imaging/tiff/Strips.h"

#include "imaging/qlUtils_7.h"
#include "imaging/tiff/Corruption.h"
#include "imaging/tiff/FaxDecoder.h"
#include "imaging/tiff/LZW.h"

#include <array>

namespace folvanex {
namespace {

/// Bilevel strips may break off and be completed in white, but a file of a few bytes must not claim a huge page so.
constexpr uint64_t MaxMissingBytes = 16 << 20;

constexpr std::array<uint8_t, 256> ReversedBytes = [] {
    std::array<uint8_t, 256> table{};
    for (size_t byte = 0; byte < table.size(); ++byte) {
        for (int bit = 1; bit <= 8; ++bit)
            SetBit(table[byte], bit, GetBitOrdered(static_cast<uint8_t>(byte), bit, true));
    }
    return table;
}();

/// The most bytes of rows that one stored byte can stand for.
uint64_t BestRatio(TTIFFCompression compression, uint64_t rowSize) {
    using enum TTIFFCompression;
    // Two bytes of PackBits give at most 128. An LZW string grows by one byte per table entry, so
    // it stays below 4096 bytes, and its code takes more than one byte.
    switch (compression) {
    case None: return 1;
    case PackBits: return 64;
    case LZW: return 4096;
    case Group4: return 8 * rowSize; // A row that repeats the one above takes a bit.
    default: return 280;             // 1664 white pixels take six bits.
    }
}

// Any Exception from UnPackBits reaches the caller as ECorruptStrip, as does output of the wrong
// length.
void UnpackStrip(TBytes& dest, TByteSpan coded, size_t size) try {
    dest.clear();
    dest.reserve(size);
    TByteReader in(coded);
    UnPackBits(dest, in, coded.size(), size);
    if (dest.size() != size)
        throw ECorruptStrip();
} catch (const Exception&) {
    throw ECorruptStrip();
}

} // namespace

// Keeps a reference to the page, which must outlive the decoder.
TStripDecoder::TStripDecoder(const TTIFFPage& page)
    : Page(page), RowSize(PackedRowSize(uint64_t{page.ImageWidth} * page.SamplesPerPixel, page.BitsPerSample[0])) {
    uint64_t missing = 0;
    for (size_t i = 0; i < Page.StripCount(); ++i) {
        const TStrip& strip = Page.Strips[i];
        const uint64_t size = uint64_t{CheckedSize(RowSize)} * RowsOf(i).Count;
        if (Page.Compression == TTIFFCompression::None)
            CheckUncompressed(strip, size);
        const uint64_t ratio = BestRatio(Page.Compression, RowSize);
        // For 6400 bytes of rows in PackBits, at least 100 stored bytes are needed; 60 can give
        // only 3840, so 2560 are missing. The comparison ensures that the subtraction cannot wrap.
        missing += size / ratio > strip.Size ? size - strip.Size * ratio : 0;
    }
    if (missing > MaxMissingBytes)
        throw ECorruptStrip();
}

void TStripDecoder::CheckUncompressed(const TStrip& strip, uint64_t size) const {
    const TPageKind kind = Page.PageKind();
    if (strip.ByteCount != size && kind != TPageKind::Bilevel && kind != TPageKind::RGB)
        throw EInvalidGraphic("TIFF file checksum error");
    // A bilevel strip that needs 1000 bytes may declare 400 and be completed in white. If it
    // declares all 1000 and the file ends early, it is refused like any other.
    if (strip.Size < size && (strip.ByteCount == size || kind != TPageKind::Bilevel))
        throw EReadError();
}

TRowRange TStripDecoder::RowsOf(size_t strip) const {
    const auto first = static_cast<uint32_t>(strip * Page.RowsPerStrip);
    // The last strip takes what is left: with 100 rows in strips of 8, strip 12 holds rows 96 to
    // 99.
    return {first, std::min(Page.RowsPerStrip, Page.ImageLength - first)};
}

void TStripDecoder::ForEachRow(const std::function<void(int y, TByteSpan samples)>& take) {
    for (size_t i = 0; i < Page.StripCount(); ++i) {
        const TRowRange rows = RowsOf(i);
        if (RowSize * rows.Count > MaxBitmapBytes)
            throw EOutOfMemory();
        // The rows can lie in buffers that the next strip overwrites, so `take` must not keep the
        // spans.
        TByteReader samples(Expand(InFillOrder(Page.BytesOf(Page.Strips[i])), CheckedSize(RowSize * rows.Count)));
        for (uint32_t y = rows.First; y < rows.First + rows.Count; ++y)
            take(static_cast<int>(y), samples.ReadBytes(RowSize));
    }
}

TByteSpan TStripDecoder::InFillOrder(TByteSpan stored) {
    if (!Page.FillOrderReversed())
        return stored;
    Reversed.resize(stored.size());
    std::ranges::transform(stored, Reversed.begin(), [](uint8_t byte) { return ReversedBytes[byte]; });
    return Reversed;
}

TByteSpan TStripDecoder::Expand(TByteSpan coded, size_t size) {
    using enum TTIFFCompression;
    // Complete rows are used where they lie, without a copy. ForEachRow does not read surplus
    // bytes at the end.
    if (Page.Compression == None && coded.size() >= size)
        return coded;
    Expanded.resize(size);
    switch (Page.Compression) {
    case ModifiedHuffman: DecodeModifiedHuffman(Expanded, coded, Page.ImageWidth); break;
    case Group3: DecodeGroup3(Expanded, coded, Page.ImageWidth); break;
    case Group4: DecodeGroup4(Expanded, coded, Page.ImageWidth); break;
    case PackBits: UnpackStrip(Expanded, coded, size); break;
    case LZW:
        DecodeLZW(Expanded, coded);
        UndoPredictor();
        break;
    // On a supported page only an uncompressed strip that is too short gets here, so `coded` fits
    // into Expanded.
    default:
        const uint8_t white = Page.PhotometricInterpretation == TPhotometric::WhiteIsZero ? 0x00 : 0xFF;
        std::fill(std::ranges::copy(coded, Expanded.begin()).out, Expanded.end(), white);
    }
    return Expanded;
}

/// Each sample was stored as its difference from the same sample of the pixel before (TIFF 6.0, section 14).
void TStripDecoder::UndoPredictor() {
    if (Page.Predictor != 2 || Page.PageKind() == TPageKind::Bilevel)
        return;
    const auto rowSize = static_cast<size_t>(RowSize);
    const size_t distance = Page.SamplesPerPixel;
    for (TWritableSpan rows = Expanded; !rows.empty(); rows = rows.subspan(rowSize)) {
        for (size_t sample = 0; sample < distance; ++sample) {
            // The sum starts again in each row and wraps at 256: stored bytes 10, 5, 250 give 10,
            // 15, 9.
            uint8_t value = 0;
            for (size_t i = sample; i < rowSize; i += distance)
                rows[i] = value += rows[i];
        }
    }
}

} // namespace folvanex
