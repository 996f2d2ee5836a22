#include "imaging/jpeg/Header.h"

#include "imaging/jpeg/MarkerCheck.h"
#include "platform/Numbers.h"

namespace folvanex {
namespace {

constexpr int MaxScaleShift = 3;
/// What a palette screen has left beside the system's 20 colours.
constexpr int QuantizedColors = 236;

uint16_t DpiOf(uint16_t density, uint8_t unit) {
    if (unit == DotsPerCentimeter)
        return static_cast<uint16_t>(Round(density * 2.54));
    return unit == DotsPerInch ? density : 0;
}

/// A PDF reader takes three components as YCbCr unless an Adobe marker says otherwise (ISO 32000-1, table 13), while
/// libjpeg also looks for a JFIF segment and at the components' names.
bool HasPDFColorSpace(const jpeg_decompress_struct& info) {
    const bool isMarkedRGB = info.saw_Adobe_marker && info.Adobe_transform == 0;
    return info.jpeg_color_space == JCS_GRAYSCALE || info.jpeg_color_space == (isMarkedRGB ? JCS_RGB : JCS_YCbCr);
}

/// What a picture's coefficients take when libjpeg holds them all: 64 of two bytes for each block of each component,
/// in whole units of its sampling factors.
uint64_t CoefficientBytes(const jpeg_decompress_struct& info) {
    const auto roundUp = [](uint64_t value, uint64_t step) { return (value + step - 1) / step * step; };
    uint64_t bytes = 0;
    for (const jpeg_component_info& component : std::span(info.comp_info, info.num_components))
        bytes += roundUp(component.width_in_blocks, component.h_samp_factor) *
                 roundUp(component.height_in_blocks, component.v_samp_factor) * sizeof(JBLOCK);
    return bytes;
}

} // namespace

TJPEGHeader::TJPEGHeader(TByteSpan data) : Data(data) {
    jpeg_create_decompress(&Info);
    jpeg_mem_src(&Info, data.data(), static_cast<unsigned long>(data.size()));
    jpeg_read_header(&Info, TRUE);
}

/// Every reader holds data in several scans whole while it decodes them, as we do. Those that our decoding could not
/// hold are therefore decoded, which refuses them, and not handed to a PDF reader. Data in one scan are decoded a few
/// rows at a time, whatever their size.
TJPEGExtraData TJPEGHeader::Describe(const TJPEGOptions& options) {
    ChooseOutput(options);
    TJPEGExtraData data;
    data.JPEGWidth = static_cast<int>(Info.image_width);
    data.JPEGHeight = static_cast<int>(Info.image_height);
    data.GrayscaleData = Info.jpeg_color_space == JCS_GRAYSCALE;
    data.PDFCompatible = !Info.arith_code && HasPDFColorSpace(Info) && ReadsCleanly(Data) &&
                         (!HasMultipleScans() || FitsDecodingLimits());
    data.XDensity = DpiOf(Info.X_density, Info.density_unit);
    data.YDensity = DpiOf(Info.Y_density, Info.density_unit);
    return data;
}

TJPEGColorSpace TJPEGHeader::GetColorSpace() const {
    switch (Info.jpeg_color_space) {
    case JCS_GRAYSCALE: return TJPEGColorSpace::Gray;
    case JCS_RGB: return TJPEGColorSpace::RGB;
    case JCS_YCbCr: return TJPEGColorSpace::YCbCr;
    case JCS_CMYK:
    case JCS_YCCK: return TJPEGColorSpace::CMYK;
    default: return TJPEGColorSpace::Other;
    }
}

void TJPEGHeader::ChooseOutput(const TJPEGOptions& options) {
    if (options.Grayscale || Info.jpeg_color_space == JCS_GRAYSCALE)
        Info.out_color_space = JCS_GRAYSCALE;
    else if (GetColorSpace() != TJPEGColorSpace::CMYK)
        Info.out_color_space = options.EightBitOutput ? JCS_RGB : JCS_EXT_BGR;
    Info.quantize_colors = Info.out_color_space == JCS_GRAYSCALE || Info.out_color_space == JCS_RGB;
    Info.desired_number_of_colors = QuantizedColors;
    ComputeScaledSize(options.ScaleShift);
}

bool TJPEGHeader::FitsDecodingLimits() {
    return TBitmap::FitsLimit(DecodedFormat(), Info.output_width, Info.output_height) &&
           (!HasMultipleScans() || CoefficientBytes(Info) <= MaxBitmapBytes);
}

TRect TJPEGHeader::ComputeScaledSize(int scaleShift) {
    Info.scale_num = 1;
    Info.scale_denom = 1U << std::min(scaleShift, MaxScaleShift);
    jpeg_calc_output_dimensions(&Info);
    return {0, 0, static_cast<int>(Info.output_width), static_cast<int>(Info.output_height)};
}

} // namespace folvanex
