#pragma once

#include "imaging/jpeg/Context.h"

namespace folvanex {

// The units of a JFIF density. Any other number makes it a mere aspect ratio.
constexpr uint8_t DotsPerInch = 1;
constexpr uint8_t DotsPerCentimeter = 2;

/// What JPEG data say in front of their first scan.
class TJPEGHeader : public TJPEGContext<jpeg_decompress_struct> {
public:
    /// The data must outlive it. Raises EJPEG.
    explicit TJPEGHeader(TByteSpan data);

    /// Everything but the bytes, for decoding them with `options`.
    TJPEGExtraData Describe(const TJPEGOptions& options);
    TJPEGColorSpace GetColorSpace() const;
    bool HasMultipleScans() { return jpeg_has_multiple_scans(&Info) != FALSE; }
    /// The bounds of the decoded picture, for an option ScaleShift.
    TRect ComputeScaledSize(int scaleShift);

protected:
    /// Sets the colours and the size of the picture that decoding with `options` makes.
    void ChooseOutput(const TJPEGOptions& options);
    TPixelFormat DecodedFormat() const { return Info.quantize_colors ? pf8bit : pf24bit; }
    /// Whether decoding to the output chosen stays within the memory that it may take. Data in one scan need only
    /// the bitmap; data in several scans are also held whole, as coefficients.
    bool FitsDecodingLimits();

private:
    TByteSpan Data;
};

} // namespace folvanex
