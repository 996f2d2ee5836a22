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

    /// Everything but the bytes.
    TJPEGExtraData Describe() const;
    TJPEGColorSpace GetColorSpace() const;
    bool HasMultipleScans() { return jpeg_has_multiple_scans(&Info) != FALSE; }
    /// The bounds of the decoded picture, for an option ScaleShift.
    TRect ComputeScaledSize(int scaleShift);

private:
    TByteSpan Data;
};

} // namespace folvanex
