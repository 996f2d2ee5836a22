#include "imaging/jpeg/Header.h"

#include "imaging/jpeg/MarkerCheck.h"
#include "platform/Numbers.h"

namespace folvanex {
namespace {

constexpr int MaxScaleShift = 3;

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

bool HasUsableSampling(const jpeg_decompress_struct& info) {
    int blocksInUnit = 0;
    for (const jpeg_component_info* component : std::span(info.cur_comp_info, info.comps_in_scan)) {
        if (info.max_h_samp_factor % component->h_samp_factor != 0 ||
            info.max_v_samp_factor % component->v_samp_factor != 0)
            return false;
        blocksInUnit += component->h_samp_factor * component->v_samp_factor;
    }
    return info.comps_in_scan == 1 || blocksInUnit <= D_MAX_BLOCKS_IN_MCU;
}

} // namespace

TJPEGHeader::TJPEGHeader(TByteSpan data) : Data(data) {
    jpeg_create_decompress(&Info);
    jpeg_mem_src(&Info, data.data(), static_cast<unsigned long>(data.size()));
    jpeg_read_header(&Info, TRUE);
}

TJPEGExtraData TJPEGHeader::Describe() const {
    TJPEGExtraData data;
    data.JPEGWidth = static_cast<int>(Info.image_width);
    data.JPEGHeight = static_cast<int>(Info.image_height);
    data.GrayscaleData = Info.jpeg_color_space == JCS_GRAYSCALE;
    data.PDFCompatible = !Info.arith_code && HasPDFColorSpace(Info) && HasUsableSampling(Info) && ReadsCleanly(Data);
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

TRect TJPEGHeader::ComputeScaledSize(int scaleShift) {
    Info.scale_num = 1;
    Info.scale_denom = 1U << std::min(scaleShift, MaxScaleShift);
    jpeg_calc_output_dimensions(&Info);
    return {0, 0, static_cast<int>(Info.output_width), static_cast<int>(Info.output_height)};
}

} // namespace folvanex
