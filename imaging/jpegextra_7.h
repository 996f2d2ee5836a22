#pragma once

#include "imaging/Exif.h"
#include "imaging/FileInfo.h"
#include "imaging/ICCProfile.h"
#include "imaging/bmpimage_7.h"

namespace folvanex {

/// A fatal error of libjpeg, by its message code.
class EJPEG : public EInvalidGraphic {
public:
    explicit EJPEG(int code) : EInvalidGraphic("JPEG error #" + std::to_string(code)) {}
};

/// How JPEG data store their colours. CMYK includes YCCK.
enum class TJPEGColorSpace : uint8_t { RGB, CMYK, Gray, YCbCr, Other };

/// A change takes effect at the next decoding or encoding.
struct TJPEGOptions {
    /// From 0 to 100.
    uint8_t Quality = 90;
    /// Decode to grey, and encode one component.
    bool Grayscale = false;
    /// Decode to pf8bit, unless the data are CMYK. New pictures have it set if the screen has a palette.
    bool EightBitOutput = false;
    /// Decode with less precision and coarser dithering.
    bool FastDecode = false;
    /// Decode the whole picture after each scan, for a progress handler to show.
    bool IncrementalDisplay = false;
    /// Encode in several scans. Loading sets it to whether the data have several.
    bool Progressive = false;
    /// Halve the decoded size this many times, from 0 to 3.
    uint8_t ScaleShift = 0;
    /// Hide the blocks of progressive data that are not complete.
    bool BlockSmoothing = true;
};

/// JPEG data and what their header says. Pictures that were assigned from one another share them.
struct TJPEGExtraData {
    std::optional<TMemoryStream> JPEGBytes;
    int JPEGWidth = 0;
    int JPEGHeight = 0;
    bool GrayscaleData = false;
    bool PDFCompatible = false;
    // In dots per inch; 0 is unknown.
    uint16_t XDensity = 0;
    uint16_t YDensity = 0;
};

/// A JPEG picture. It holds JPEG data, a bitmap or both, and makes the one from the other when it is first needed.
/// A progress handler may draw the picture, but must not change it.
class TJPEGImageExtra : public TGraphic {
public:
    TJPEGImageExtra();
    TJPEGImageExtra(const TJPEGImageExtra&) = delete;
    TJPEGImageExtra& operator=(const TJPEGImageExtra&) = delete;

    std::string_view ClassName() const override { return "TJPEGImageExtra"; }
    /// Takes a bitmap to encode, or all that another JPEG picture holds except its options.
    void Assign(TPersistent* source) override;
    /// A TBMPImage also gets the densities as its resolution.
    void AssignTo(TPersistent& dest) override;

    void LoadFromStream(TStream& stream) override { LoadJPEGData(stream, stream.Remaining()); }
    /// Reads the header and the metadata of the next `size` bytes, but decodes nothing yet.
    void LoadJPEGData(TStream& stream, uint64_t size);
    /// Writes a file with the metadata and the densities, and leaves the stream at position 0.
    void SaveToStream(TStream& stream) override;
    // The stored form is a 32-bit size and the JPEG bytes.
    void ReadData(TStream& stream) override;
    void WriteData(TStream& stream) override;

    /// Decodes the data unless a bitmap is held. Grey data give pf8bit with 236 levels. Damaged scans are no error,
    /// and a progress handler that raises EAbort leaves the rows decoded so far.
    TBMPImage& DecodeBitmap();
    void FreeBitmap() { Bitmap.reset(); }
    /// Encodes the bitmap into new data, which are empty if there is none. EAbort leaves no data.
    void CompressBitmap();
    void EnsureJPEGData();
    /// Null if there are no data.
    TMemoryStream* GetJPEGStream() { return HasJPEGBytes() ? &*SharedData->JPEGBytes : nullptr; }
    /// Whether a PDF reader, told only that the data are grey or RGB, would decode them as we do, and libjpeg finds no
    /// damage in their markers up to the end.
    bool IsPDFCompatible() const { return SharedData->PDFCompatible; }

    // Each puts one kind of metadata into the JPEG bytes, in place of any that they have, if there is any to write.
    // They raise EInvalidGraphic for metadata too long for a segment.
    void WriteIPTC();
    void WriteICC();
    /// Writes nothing if a value is malformed.
    void WriteExif();

    bool GetEmpty() const override { return !HasJPEGBytes() && (!Bitmap || Bitmap->GetEmpty()); }
    int GetWidth() const override { return GetBounds().Width(); }
    int GetHeight() const override { return GetBounds().Height(); }
    // These two raise EInvalidGraphicOperation.
    void SetWidth(int width) override;
    void SetHeight(int height) override;

    // In dots per inch; 0 is unknown.
    uint16_t GetXDensity() const { return SharedData->XDensity; }
    uint16_t GetYDensity() const { return SharedData->YDensity; }
    void SetXDensity(uint16_t value) { SharedData->XDensity = value; }
    void SetYDensity(uint16_t value) { SharedData->YDensity = value; }

    bool IsGrayscale() const { return Options.Grayscale || SharedData->GrayscaleData; }
    void SetGrayscale(bool value) { Options.Grayscale = value; }

    TPalette GetPalette() override;
    /// Colour data are decoded to this palette if EightBitOutput is set.
    void SetPalette(const TPalette& palette) override;

    void Draw(TCanvas& canvas, const TRect& rect) override;
    bool Equals(TGraphic& other) override;
    void LoadFromClipboardFormat(const TClipboardItem& item) override;
    void SaveToClipboardFormat(TClipboardItem& item) override;

    TJPEGOptions Options;
    TFileInfo FileInfo;
    TExif Exif;
    TICCProfile ICCProfile;
    /// Whether ICCProfile is loaded and saved.
    bool ICCEnabled = false;

    // What loading found.
    TJPEGColorSpace SourceColorSpace = TJPEGColorSpace::RGB;
    /// The Quality that would give the data's quantisation tables, or 0 if none would.
    int EstimatedQuality = 0;
    /// Grows as the tables differ in shape from those that libjpeg writes.
    double QuantizationVariance = 0;

private:
    bool HasJPEGBytes() const { return SharedData->JPEGBytes.has_value(); }
    /// Empty if there are none.
    TByteSpan Bytes() const;
    TRect GetBounds() const;

    void ResetImageData() { SharedData = std::make_shared<TJPEGExtraData>(); }
    /// Makes Bitmap a new one that shows `picture`.
    void ResetBitmap(TBitmap picture = {});
    void AssignJPEG(const TJPEGImageExtra& source);
    void AssignBitmap(const TBitmap& source);

    void ReadMetadata();
    void ReadExif(TByteSpan body);
    void ReplaceSegments(uint8_t marker, std::string_view identifier, TByteSpan segments);

    /// Never null.
    std::shared_ptr<TJPEGExtraData> SharedData;
    /// Null until it is decoded or assigned.
    std::unique_ptr<TBMPImage> Bitmap;
    TPalette KeptPalette;
};

// The unit's part of InitializeImaging and FinalizeImaging.
void InitializeJPEG();
void FinalizeJPEG();

} // namespace folvanex
