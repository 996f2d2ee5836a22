#include "engine/images/ImageImport.h"

#include "engine/PDFError.h"
#include "engine/images/ImageEncoding.h"
#include "imaging/GIFImage_7.h"
#include "imaging/PCXImage_7.h"
#include "imaging/PSDImage_7.h"
#include "imaging/TIFImage_7.h"
#include "imaging/WBMPImage_7.h"
#include "imaging/jpegextra_7.h"
#include "imaging/twPNGImage_7.h"
#include "platform/DIB.h"

#include <algorithm>

namespace folvanex {
namespace {

using namespace std::string_view_literals;

using TImage = std::unique_ptr<TPDFImageRes>;

void SetDefaultDpi(TPDFImageRes& image) {
    if (image.XDpi == 0)
        image.XDpi = 72;
    if (image.YDpi == 0)
        image.YDpi = image.XDpi;
}

/// An image of that size, still without data. A resolution of 0 or less is unknown.
TImage NewImage(uint32_t width, uint32_t height, int32_t xDpi, int32_t yDpi) {
    if (width == 0 || height == 0)
        RaiseUnsupportedFormat();
    auto image = std::make_unique<TPDFImageRes>();
    image->Width = width;
    image->Height = height;
    image->XDpi = std::max(xDpi, 0);
    image->YDpi = std::max(yDpi, 0);
    SetDefaultDpi(*image);
    return image;
}

/// A resolution too large for this 32-bit arithmetic is nonsense, and counts as unknown.
int32_t DpiOf(int32_t pelsPerMeter) {
    const int64_t scaled = int64_t{pelsPerMeter} * 254 + 5000;
    return scaled <= std::numeric_limits<uint32_t>::max() ? static_cast<int32_t>(scaled / 10000) : 0;
}

/// Loads the stream with the picture class `Reader`, which is gone again before the picture is encoded.
template <class Reader>
TBMPImage ReadPicture(TStream& stream) {
    Reader reader;
    reader.LoadFromStream(stream);
    TBMPImage bitmap;
    bitmap.Assign(&reader);
    return bitmap;
}

/// For the formats of which only the pixels count.
template <class Reader>
TImage ImportPixels(TStream& stream, const TImageSettings& settings) {
    return ImportBitmap(ReadPicture<Reader>(stream), settings);
}

TImage ImportBMP(TStream& stream, const TImageSettings& settings) {
    TBMPImage bitmap;
    bitmap.LoadFromStream(stream);
    return ImportBitmap(bitmap, settings);
}

/// Keeps the data that the reader has loaded if they may pass through, and decodes them otherwise.
template <class Reader>
TImage Complete(TImage image, Reader& reader, const TImageSettings& settings) {
    if (MayPassThrough(reader, settings)) {
        TakeCodedData(reader, *image);
    } else {
        TBMPImage bitmap;
        bitmap.Assign(&reader);
        EncodeBitmap(bitmap, settings, *image);
    }
    return image;
}

TImage ImportJPEG(TStream& stream, const TImageSettings& settings) {
    TJPEGImageExtra jpeg;
    jpeg.LoadFromStream(stream);
    return Complete(NewImage(jpeg.GetWidth(), jpeg.GetHeight(), jpeg.GetXDensity(), jpeg.GetYDensity()), jpeg,
                    settings);
}

TImage ImportTIFF(TStream& stream, const TImageSettings& settings) {
    TTIFImage tiff;
    tiff.ImageNumber = settings.GetImageReadNumber();
    tiff.LoadFromStream(stream);
    const TTIFFPage& page = tiff.GetPage();
    return Complete(NewImage(page.ImageWidth, page.ImageLength, tiff.XDpi, tiff.YDpi), tiff, settings);
}

int CountTIFFPages(TStream& stream) {
    TBEMemoryStream file(stream.ReadBytes(stream.GetSize()));
    return TIFFImageCount(file);
}

/// Merges in the reader's own bitmap, because writing to a copy would duplicate the pixels.
TBMPImage ReadPNG(TStream& stream, const TImageSettings& settings) {
    TtwPNGImage reader;
    reader.LoadFromStream(stream);
    if (settings.MergeAlpha)
        BlendAlphaOntoColor(reader.GetBitmap(), reader.Info.Alpha, settings.MergeAlphaColor);
    return reader.GetBitmap();
}

TImage ImportPNG(TStream& stream, const TImageSettings& settings) {
    return ImportBitmap(ReadPNG(stream, settings), settings);
}

struct TImageFormat {
    std::string_view Signature;
    TImage (*Import)(TStream&, const TImageSettings&);
    /// Null for a format that holds one image.
    int (*Count)(TStream&) = nullptr;
};

constexpr TImageFormat ImageFormats[] = {
    {"\x00\x00"sv, ImportPixels<TWBMPImage>},
    {"\x0A\x05"sv, ImportPixels<TPCXImage>},
    {"8B"sv, ImportPixels<TPSDImage>},
    {"BM"sv, ImportBMP},
    {"GI"sv, ImportPixels<TGIFImage>},
    {"II"sv, ImportTIFF, CountTIFFPages},
    {"MM"sv, ImportTIFF, CountTIFFPages},
    {"\xFF\xD8"sv, ImportJPEG},
    {"\x89P"sv, ImportPNG},
};

/// The format whose signature begins with the stream's first `count` bytes, or null. Leaves the stream at its start.
const TImageFormat* FindFormat(TStream& stream, size_t count) {
    stream.SetPosition(0);
    const TBytes start = stream.ReadBytes(count);
    stream.SetPosition(0);
    const auto* found = std::ranges::find_if(
        ImageFormats, [&](const TImageFormat& format) { return format.Signature.starts_with(AsText(start)); });
    return found != std::end(ImageFormats) ? found : nullptr;
}

} // namespace

TImage ImportImage(TStream& stream, const TImageSettings& settings) {
    const TImageFormat* format = FindFormat(stream, 2);
    if (!format)
        RaiseUnsupportedFormat();
    return format->Import(stream, settings);
}

TImage ImportPackedDIB(TByteSpan block, const TImageSettings& settings) {
    TBMPImage bitmap(DecodePackedDIB(block).Bitmap);
    // Callers rely on a 1-bit block that lists white first being shown with its clear bits black.
    if (bitmap.GetPixelFormat() == pf1bit && RedOf(bitmap.Colors()[0]) == 0xFF)
        bitmap.SetPalette({clBlack, clWhite});
    return ImportBitmap(bitmap, settings);
}

TImage ImportBitmap(const TBMPImage& bitmap, const TImageSettings& settings) {
    TImage image = NewImage(bitmap.GetWidth(), bitmap.GetHeight(), DpiOf(bitmap.GetXPelsPerMeter()),
                            DpiOf(bitmap.GetYPelsPerMeter()));
    EncodeBitmap(bitmap, settings, *image);
    return image;
}

void RaiseUnsupportedFormat() {
    throw EPDFError("File is not a supported image format");
}

int CountImages(TStream& stream) {
    const TImageFormat* format = stream.GetSize() != 0 ? FindFormat(stream, 1) : nullptr;
    if (!format)
        throw EPDFError("File is not a supported graphics format");
    return format->Count ? format->Count(stream) : 1;
}

} // namespace folvanex
