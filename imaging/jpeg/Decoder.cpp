#include "imaging/common/CMYK.h"
#include "imaging/jpeg/Codec.h"
#include "imaging/jpeg/Header.h"

#include <jerror.h>

namespace folvanex {
namespace {

constexpr size_t MaxColorMapSize = 256;

/// A scan of ten bytes can make libjpeg visit every block of the picture, so their number needs a limit. Any picture
/// gets as many as take a few seconds. On top of that come three times the scans that encoders usually write, if the
/// data have a bit for each block, which is the least that Huffman coding needs.
int MaxScanCount(const jpeg_decompress_struct& info, uint64_t dataSize) {
    constexpr uint64_t FreeBlockVisits = 1 << 25;
    constexpr uint64_t ExtraScans = 32;
    uint64_t blocks = 0;
    for (const jpeg_component_info& component : std::span(info.comp_info, info.num_components))
        blocks += uint64_t{component.width_in_blocks} * component.height_in_blocks;
    return static_cast<int>(1 + (FreeBlockVisits + ExtraScans * std::min(blocks, dataSize * 8)) / blocks);
}

int32_t PelsPerMeterOf(uint16_t density, uint8_t unit) {
    if (unit == DotsPerCentimeter)
        return density * 100;
    return unit == DotsPerInch ? DpiToPelsPerMeter(density) : 0;
}

/// The samples are inverted, as Adobe's programs store them.
void ConvertCMYKRow(TByteSpan cmyk, TWritableSpan bgr) {
    for (size_t from = 0, to = 0; from < cmyk.size(); from += 4, to += 3)
        StoreBGR(bgr.subspan(to), InvertedCMYKToRGB(cmyk[from], cmyk[from + 1], cmyk[from + 2], cmyk[from + 3]));
}

class TDecoder : public TJPEGHeader {
public:
    TDecoder(TByteSpan data, const TJPEGOptions& options, TGraphic& owner, TBMPImage& bitmap)
        : TJPEGHeader(data), Options(options), Owner(owner), Bitmap(bitmap), Progress(owner),
          MaxScans(MaxScanCount(Info, data.size())) {
        SetupDecompressor();
    }

    void SetJPEGColorMap(const TPalette& palette) {
        if (palette.empty() || Info.out_color_space != JCS_RGB)
            return;
        const size_t count = std::min(palette.size(), MaxColorMapSize);
        Info.colormap = Info.mem->alloc_sarray(Common(), JPOOL_IMAGE, static_cast<JDIMENSION>(count), 3);
        Info.actual_number_of_colors = static_cast<int>(count);
        for (size_t i = 0; i < count; ++i) {
            Info.colormap[0][i] = RedOf(palette[i]);
            Info.colormap[1][i] = GreenOf(palette[i]);
            Info.colormap[2][i] = BlueOf(palette[i]);
        }
    }

    /// Stops at the last row: whatever follows it could only raise errors that do not matter.
    void Decode() {
        if (!FitsDecodingLimits())
            throw EOutOfMemory();
        Progress.ReportStart();

        const bool computesColorMap = !Info.colormap;
        jpeg_start_decompress(&Info);
        Bitmap = TBMPImage(DecodedFormat(), Info.output_width, Info.output_height);
        Bitmap.SetXPelsPerMeter(PelsPerMeterOf(Info.X_density, Info.density_unit));
        Bitmap.SetYPelsPerMeter(PelsPerMeterOf(Info.Y_density, Info.density_unit));
        if (Info.buffered_image) {
            ReadPreviews();
            StartFinalPass(computesColorMap);
        }
        ReadPicture();
        Progress.ReportEnd();
    }

private:
    static void WatchDecoding(j_common_ptr info) {
        const auto& self = *static_cast<const TDecoder*>(info->client_data);
        if (self.Info.input_scan_number > self.MaxScans)
            throw EJPEG(JERR_BAD_SCAN_SCRIPT);
        TJPEGProgress::ReportJPEGProgress(info);
    }

    void SetupDecompressor() {
        Info.client_data = this;
        Progress.progress_monitor = WatchDecoding;
        Info.progress = &Progress;
        // libjpeg's own memory stays within the limit too. Beside the coefficients of data in several scans, which
        // FitsDecodingLimits bounds, it holds a copy of the whole picture for the two-pass colour quantizer.
        Info.mem->max_memory_to_use = static_cast<long>(MaxBitmapBytes);
        Info.do_block_smoothing = Options.BlockSmoothing;
        ChooseOutput(Options);

        Info.buffered_image = Options.IncrementalDisplay && HasMultipleScans();
        Info.enable_2pass_quant = !Options.FastDecode;
        ChooseMethods(Options.FastDecode || Info.buffered_image);
    }

    void ChooseMethods(bool fast) {
        Info.dct_method = fast ? JDCT_IFAST : JDCT_FLOAT;
        Info.two_pass_quantize = !fast;
        Info.dither_mode = fast ? JDITHER_ORDERED : JDITHER_FS;
    }

    void ReadPreviews() {
        while (jpeg_consume_input(&Info) != JPEG_REACHED_EOI) {
            jpeg_start_output(&Info, Info.input_scan_number);
            ReadPicture();
            jpeg_finish_output(&Info);
        }
    }

    void StartFinalPass(bool computesColorMap) {
        ChooseMethods(Options.FastDecode);
        if (computesColorMap)
            Info.colormap = nullptr;
        jpeg_start_output(&Info, Info.input_scan_number);
    }

    void ReadPicture() {
        if (Info.colormap) {
            Bitmap.SetPalette(CreateJPEGPalette());
            Owner.PaletteModified = true;
        }
        // CMYK samples are read into a row of their own, and converted into the bitmap's.
        const bool isCMYK = Info.out_color_space == JCS_CMYK;
        TBytes cmyk(isCMYK ? size_t{Info.output_width} * 4 : 0);
        for (int y = 0; y < Bitmap.GetHeight(); ++y) {
            const TWritableSpan row = Bitmap.WritableScanLine(y);
            JSAMPROW samples = isCMYK ? cmyk.data() : row.data();
            jpeg_read_scanlines(&Info, &samples, 1);
            if (isCMYK)
                ConvertCMYKRow(cmyk, row);
        }
    }

    TPalette CreateJPEGPalette() const {
        TPalette palette(Info.actual_number_of_colors);
        for (size_t i = 0; i < palette.size(); ++i) {
            palette[i] = Info.out_color_space == JCS_GRAYSCALE
                             ? MakeGray(Info.colormap[0][i])
                             : MakeColor(Info.colormap[0][i], Info.colormap[1][i], Info.colormap[2][i]);
        }
        return palette;
    }

    const TJPEGOptions Options;
    TGraphic& Owner;
    TBMPImage& Bitmap;
    TJPEGProgress Progress;
    const int MaxScans;
};

} // namespace

void DecodeJPEG(TByteSpan data, const TJPEGOptions& options, const TPalette& palette, TGraphic& owner,
                TBMPImage& bitmap) {
    TDecoder decoder(data, options, owner, bitmap);
    decoder.SetJPEGColorMap(palette);
    decoder.Decode();
}

} // namespace folvanex
