/*
 * Inflates the pixel data of a PNG whose chunks are already read, and turns them into a bitmap
 * and, where the file calls for one, an alpha mask. A pass says which pixels a run of rows covers.
 * For each row, the filter type and the filtered bytes are pulled from the inflater, unfiltered in
 * place and spread over the scan lines. A sequential picture is one pass; an interlaced one is
 * seven, which draw on the same inflater and so must run in the order of the stream.
 */
#include "imaging/png/PNGDecoder.h"

#include "imaging/png/RowFilter.h"
#include "platform/Zlib.h"

#include <algorithm>

namespace folvanex {
namespace {

/// At best, deflate spends two bits on 258 bytes.
constexpr uint64_t BestDeflateRatio = 1032;

/// The pixels that one run of rows delivers.
struct TPass {
    uint32_t Left;
    uint32_t Top;
    uint32_t ColumnStep;
    uint32_t RowStep;
};

constexpr TPass SequentialPass{0, 0, 1, 1};
// Each entry is left, top, column step and row step. Together the passes hit each pixel once: the
// second, for example, has columns 4, 12, 20 of rows 0, 8, 16.
constexpr TPass Adam7Passes[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                 {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};

/// The inflated content of the IDAT chunks.
class TImageData {
public:
    explicit TImageData(std::span<const TByteSpan> pieces) : Pieces(pieces) {}

    /// False if the data end before `buffer` is full.
    bool Read(TWritableSpan buffer) {
        // Drains the inflater before feeding it the next piece, so a row may run across any number
        // of chunk borders.
        for (;;) {
            buffer = buffer.subspan(Inflater.Read(buffer));
            if (buffer.empty() || Pieces.empty())
                return buffer.empty();
            Inflater.Feed(Pieces.front());
            Pieces = Pieces.subspan(1);
        }
    }

    std::optional<uint8_t> ReadByte() {
        uint8_t byte = 0;
        return Read({&byte, 1}) ? std::optional(byte) : std::nullopt;
    }

private:
    std::span<const TByteSpan> Pieces;
    TInflater Inflater{TByteSpan()};
};

/// An unfiltered row and the place of its pixels in a scan line.
struct TPassRow {
    TByteSpan Bytes;
    size_t Width;
    size_t Left;
    size_t Step;
};

/// Copies `Count` samples of each pixel, from sample `first` on. It keeps their high bytes and reverses their order,
/// which turns RGB into BGR.
template <size_t Count>
void StoreSamples(TPassRow row, size_t sampleSize, size_t first, TWritableSpan dest) {
    const size_t pixelSize = row.Bytes.size() / row.Width;
    for (size_t x = 0; x < row.Width; ++x) {
        // At 16-bit RGB a pixel has 6 bytes, so pixel 1 has its samples at 6, 8 and 10, high byte
        // first. They go to offsets 2, 1 and 0 of the pixel in `dest`.
        const size_t from = x * pixelSize + first * sampleSize;
        const size_t to = (row.Left + x * row.Step) * Count;
        for (size_t i = 0; i < Count; ++i)
            dest[to + Count - 1 - i] = row.Bytes[from + i * sampleSize];
    }
}

void StorePackedSamples(TPassRow row, const TPNGHeader& header, TWritableSpan dest) {
    const TPixelFormat format = PixelFormatOf(header);
    const int depth = header.BitDepth;
    const int scale = SampleScaleOf(header);
    for (size_t x = 0; x < row.Width; ++x) {
        // A 2-bit grey of 2 becomes 10 and 3 becomes 15; palette indexes keep their value.
        const auto value = static_cast<uint8_t>(GetPackedPixel(row.Bytes, x, depth) * scale);
        SetPackedPixel(dest, row.Left + x * row.Step, format, value);
    }
}

void StoreColors(const TPassRow& row, const TPNGHeader& header, TWritableSpan dest) {
    const TPixelFormat format = PixelFormatOf(header);
    // The plain copy needs equal depths, adjacent pixels and no alpha between them. 16-bit grey
    // fails the depth test and loses its low bytes instead; 2-bit pixels go into a 4-bit bitmap
    // and have to be repacked one at a time.
    if (format == pf24bit)
        StoreSamples<3>(row, header.BitDepth / 8, 0, dest);
    else if (format == header.BitDepth && row.Step == 1 && !HasAlphaChannel(header.ColorType))
        std::ranges::copy(row.Bytes, dest.begin());
    else if (format == pf8bit)
        StoreSamples<1>(row, header.BitDepth / 8, 0, dest);
    else
        StorePackedSamples(row, header, dest);
}

/// Makes the pixels transparent whose 16-bit samples all equal `key`.
template <size_t Count>
void StoreKeyMatches(TPassRow row, std::array<uint16_t, Count> key, TWritableSpan mask) {
    auto sample = row.Bytes.begin();
    for (size_t x = 0; x < row.Width; ++x) {
        bool matches = true;
        for (const uint16_t wanted : key) {
            // Compares all 16 bits, so two pixels that look alike in the 8-bit bitmap can still
            // differ in transparency.
            matches &= (sample[0] << 8 | sample[1]) == wanted;
            sample += 2;
        }
        mask[row.Left + x * row.Step] = matches ? 0 : TAlpha::Opaque;
    }
}

void StoreAlphas(const TPassRow& row, const TPNGInfo& info, TWritableSpan mask) {
    const TPNGHeader& header = info.Header;
    const TAlpha& alpha = info.Alpha;
    // Alpha follows the colour samples, so their number is also its index: 3 for RGBAlpha, 1 for
    // GrayAlpha.
    if (HasAlphaChannel(header.ColorType))
        StoreSamples<1>(row, header.BitDepth / 8, ColorSamplesOf(header.ColorType), mask);
    else if (header.ColorType == TPNGColorType::Gray)
        StoreKeyMatches(row, std::array{alpha.KeyGrey}, mask);
    else
        StoreKeyMatches(row, std::array{alpha.KeyRed, alpha.KeyGreen, alpha.KeyBlue}, mask);
}

void DecodePass(TImageData& data, const TPass& pass, TPNGFile& file, TBitmap& bitmap) {
    // Such a pass has nothing in the stream, not even filter types. Going on would also make the
    // subtraction below wrap.
    if (pass.Left >= file.Width)
        return;
    TPNGInfo& info = file.Info;
    // Rounds up. At a width of 10, the first pass has (10 - 0 - 1) / 8 + 1 = 2 columns, the second
    // (10 - 4 - 1) / 8 + 1 = 1.
    const uint32_t width = (file.Width - pass.Left - 1) / pass.ColumnStep + 1;
    // A new filter for each pass, because row sizes differ and the first row of a pass must see
    // zeros above it.
    TRowFilter filter(GetRowSize(info.Header, width));
    for (uint32_t y = pass.Top; y < file.Height; y += pass.RowStep) {
        const TWritableSpan bytes = filter.NextRow();
        const std::optional<uint8_t> filterType = data.ReadByte();
        if (!filterType || !data.Read(bytes))
            RefusePNG();
        filter.Unfilter(TFilterType{*filterType});

        const TPassRow row{bytes, width, pass.Left, pass.ColumnStep};
        StoreColors(row, info.Header, bitmap.WritableScanLine(y));
        if (info.Alpha.Kind == TAlphaKind::Mask)
            StoreAlphas(row, info, info.Alpha.Mask.WritableScanLine(y));
    }
}

void DecodeSequential(TImageData& data, TPNGFile& file, TBitmap& bitmap) {
    DecodePass(data, SequentialPass, file, bitmap);
}

void DecodeInterlaced(TImageData& data, TPNGFile& file, TBitmap& bitmap) {
    for (const TPass& pass : Adam7Passes)
        DecodePass(data, pass, file, bitmap);
}

/// Interlacing only adds to the bytes that a picture needs.
bool CouldHoldAllRows(const TPNGFile& file) {
    uint64_t compressedSize = 0;
    for (const TByteSpan piece : file.ImageData)
        compressedSize += piece.size();
    // Dividing by the height avoids a product that could overflow, but needs a height above 0.
    // With 100 compressed bytes and 100 rows the limit is 1032, and the strict comparison leaves
    // room for the filter type.
    return GetRowSize(file.Info.Header, file.Width).RowBytes < compressedSize * BestDeflateRatio / file.Height;
}

uint8_t DecodedPixelKind(const TPNGInfo& info) {
    const TPixelFormat format = PixelFormatOf(info.Header);
    // The mask has 8 bits whatever the file had. Without one, the bitmap's depth counts: 2-bit
    // palette indexes are reported as 4-bit ones.
    if (info.Alpha.Kind == TAlphaKind::Mask)
        return PixelKindOf(format == pf24bit ? TPNGColorType::RGBAlpha : TPNGColorType::GrayAlpha, 8);
    return PixelKindOf(info.Header.ColorType, std::min(format, pf8bit));
}

} // namespace

TBitmap DecodePNGPixels(TPNGFile& file) {
    // A separate reader tries for one byte, so that missing image data are reported even for a
    // picture without rows or columns. The real decoding starts again from the first piece.
    if (!TImageData(file.ImageData).ReadByte())
        throw EInvalidGraphic("Image is not a valid PNG - no image data.");
    if (file.Width == 0 || file.Height == 0)
        return {};
    // Has to come before the bitmap is allocated, so that a short file cannot claim a huge amount
    // of memory.
    if (!CouldHoldAllRows(file))
        RefusePNG();

    TPNGInfo& info = file.Info;
    const TPalette palette(file.Palette.begin(), file.Palette.end());
    TBitmap bitmap(PixelFormatOf(info.Header), file.Width, file.Height, palette);
    // The passes write straight into the mask's scan lines, so it must have its full size by then.
    if (info.Alpha.Kind == TAlphaKind::Mask)
        info.Alpha.Mask = TBitmap(pf8bit, file.Width, file.Height);

    TImageData data(file.ImageData);
    if (info.Header.InterlaceMethod == 0)
        DecodeSequential(data, file, bitmap);
    else
        DecodeInterlaced(data, file, bitmap);
    // Looking for one more byte makes zlib verify its checksum, even if that lies in a later chunk.
    data.ReadByte();
    info.Header.PixelKind = DecodedPixelKind(info);
    return bitmap;
}

} // namespace folvanex
