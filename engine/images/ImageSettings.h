#pragma once

#include "engine/Enumerations.h"
#include "platform/Color.h"

namespace folvanex {

/// The settings that an import reads. A setter drops a value that makes no sense for it, and keeps the old one.
class TImageSettings {
public:
    TxCompressFormat GetCompressionBW() const { return CompressionBW; }
    TxCompressFormat GetCompressionIndexed() const { return CompressionIndexed; }
    TxCompressFormat GetCompressionRGB() const { return CompressionRGB; }
    TxCompressFormat GetCompressionGray() const { return CompressionGray; }
    /// The page of a TIFF file to import, from 1.
    int GetImageReadNumber() const { return ImageReadNumber; }

    void SetCompressionBW(TxCompressFormat value) { StoreIf(value != cfJPEG, CompressionBW, value); }
    void SetCompressionIndexed(TxCompressFormat value) {
        StoreIf(value != cfGroup4 && value != cfJPEG, CompressionIndexed, value);
    }
    void SetCompressionRGB(TxCompressFormat value) { StoreIf(value != cfGroup4, CompressionRGB, value); }
    void SetCompressionGray(TxCompressFormat value) { StoreIf(value != cfGroup4, CompressionGray, value); }
    void SetImageReadNumber(int value) { StoreIf(value > 0, ImageReadNumber, value); }

    /// Keep Group 4 and JPEG data as they are, whatever the compression settings say.
    bool UseSourceCompression = true;
    /// Leave a GDI bitmap to its caller, instead of deleting it.
    bool ReleaseBMPHandle = true;
    /// Blend a PNG's alpha mask onto MergeAlphaColor, instead of dropping it.
    bool MergeAlpha = false;
    TColor MergeAlphaColor = clWhite;

private:
    template <class T>
    static void StoreIf(bool accepted, T& setting, T value) {
        if (accepted)
            setting = value;
    }

    TxCompressFormat CompressionBW = cfGroup4;
    TxCompressFormat CompressionIndexed = cfZIP;
    TxCompressFormat CompressionRGB = cfZIP;
    TxCompressFormat CompressionGray = cfZIP;
    int ImageReadNumber = 1;
};

} // namespace folvanex
