/*
 * Compresses a bitmap into JPEG data held in memory. EncodeJPEG brings colour pixels to 24 bits,
 * and a TEncoder then sets up libjpeg, feeds it one row at a time and takes the bytes from its
 * TDestination. Grayscale rows go in as they are, so their bytes must already be brightness
 * values, which MakeGrayscale provides.
 */
#include "imaging/jpeg/Codec.h"
#include "imaging/jpeg/Header.h"

namespace folvanex {
namespace {

/// Collects libjpeg's output. Its own memory destination would leak when an exception passes.
class TDestination : public jpeg_destination_mgr {
public:
    TDestination() : jpeg_destination_mgr() {
        init_destination = [](j_compress_ptr info) { Of(info).Grow(); };
        empty_output_buffer = [](j_compress_ptr info) -> boolean {
            // libjpeg calls this only when the buffer is completely full, so new room can follow
            // directly behind the old bytes.
            Of(info).Grow();
            return TRUE;
        };
        term_destination = [](j_compress_ptr) {};
    }

    /// Without spare room, since a document keeps them for long.
    TBytes WrittenBytes() const { return ToBytes(TByteSpan(Buffer).first(Buffer.size() - free_in_buffer)); }

private:
    static constexpr size_t Increment = 64 * 1024;

    static TDestination& Of(j_compress_ptr info) { return *static_cast<TDestination*>(info->dest); }

    void Grow() {
        Buffer.resize(Buffer.size() + Increment);
        // Resizing may move the buffer, so the pointer is taken afresh each time.
        next_output_byte = TWritableSpan(Buffer).last(Increment).data();
        free_in_buffer = Increment;
    }

    TBytes Buffer;
};

class TEncoder : public TJPEGContext<jpeg_compress_struct> {
public:
    TEncoder(const TJPEGOptions& options, const TGraphic& owner) : Progress(owner) {
        // This clears the struct except for its error manager and client data, so everything else
        // is set afterwards.
        jpeg_create_compress(&Info);
        Info.progress = &Progress;
        Info.dest = &Destination;
        Info.input_components = options.Grayscale ? 1 : 3;
        Info.in_color_space = options.Grayscale ? JCS_GRAYSCALE : JCS_EXT_BGR;
        // Needs in_color_space, and resets the DCT method, quality and density, so our own choices
        // come later.
        jpeg_set_defaults(&Info);
        Info.dct_method = JDCT_FLOAT;
        jpeg_set_quality(&Info, options.Quality, TRUE);
        if (options.Progressive)
            jpeg_simple_progression(&Info);
    }

    // Call it once for each encoder, since the destination's buffer is never emptied.
    TBytes Encode(const TBitmap& bitmap, uint16_t xDensity, uint16_t yDensity) {
        Info.image_width = bitmap.GetWidth();
        Info.image_height = bitmap.GetHeight();
        Info.density_unit = DotsPerInch;
        Info.X_density = xDensity;
        Info.Y_density = yDensity;

        Progress.ReportStart();
        jpeg_start_compress(&Info, TRUE);
        for (int y = 0; y < bitmap.GetHeight(); ++y) {
            // libjpeg only reads the row, though its type does not say so.
            auto* row = const_cast<JSAMPROW>(bitmap.ScanLine(y).data());
            jpeg_write_scanlines(&Info, &row, 1);
        }
        // Needs all rows to have been written, and puts out what libjpeg still holds, so the bytes
        // are complete only after it.
        jpeg_finish_compress(&Info);
        Progress.ReportEnd();
        // After three calls of Grow with 1000 bytes free, the result has 196608 - 1000 = 195608
        // bytes.
        return Destination.WrittenBytes();
    }

private:
    TJPEGProgress Progress;
    TDestination Destination;
};

uint8_t MeanOf(TColor color) {
    // The division drops the remainder: 255, 128 and 0 add up to 383 and give 127.
    return static_cast<uint8_t>((RedOf(color) + GreenOf(color) + BlueOf(color)) / 3);
}

} // namespace

TBytes EncodeJPEG(TBitmap bitmap, const TJPEGOptions& options, uint16_t xDensity, uint16_t yDensity,
                  const TGraphic& owner) {
    if (!options.Grayscale)
        bitmap.SetPixelFormat(pf24bit);
    return TEncoder(options, owner).Encode(bitmap, xDensity, yDensity);
}

TBitmap MakeGrayscale(const TBitmap& bitmap) {
    // With this colour table a pixel's byte is its gray value already.
    if (bitmap.Colors() == GrayRamp(256))
        return bitmap;
    TBitmap gray(pf8bit, bitmap.GetWidth(), bitmap.GetHeight());
    for (int y = 0; y < bitmap.GetHeight(); ++y)
        std::ranges::transform(bitmap.GetRowColors(y), gray.WritableScanLine(y).begin(), MeanOf);
    return gray;
}

} // namespace folvanex
