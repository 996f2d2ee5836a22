#pragma once

#include "imaging/BEMemoryStream.h"
#include "imaging/Exif.h"
#include "imaging/FileInfo.h"
#include "imaging/ICCProfile.h"
#include "imaging/bmpimage_7.h"

namespace folvanex {

// A file may hold any other value in the place of these two.

enum class TTIFFCompression : uint16_t {
    None = 1,
    ModifiedHuffman = 2,
    Group3 = 3,
    Group4 = 4,
    LZW = 5,
    JPEG = 6,
    PackBits = 32773,
};

enum class TPhotometric : uint16_t { WhiteIsZero = 0, BlackIsZero = 1, RGB = 2, Palette = 3, Separated = 5, YCbCr = 6 };

enum class TPageKind : uint8_t { None, Bilevel, Gray, RGB, Palette, CMYK };

/// A band of rows within a page's DataStream.
struct TStrip {
    size_t Offset = 0;
    /// Less than ByteCount if the file ends early.
    size_t Size = 0;
    /// What the file declares.
    uint32_t ByteCount = 0;
};

/// One page as a file stores it: the fields of its directory, with the defaults of TIFF 6.0, and its coded strips.
struct TTIFFPage {
    TPageKind PageKind() const;
    bool IsCMYK() const { return PhotometricInterpretation == TPhotometric::Separated; }
    bool FillOrderReversed() const { return FillOrder != 1; }

    size_t StripCount() const { return Strips.size(); }
    TByteSpan BytesOf(const TStrip& strip) const { return DataStream.Bytes().subspan(strip.Offset, strip.Size); }

    uint32_t ImageWidth = 0;
    uint32_t ImageLength = 0;
    /// Never empty.
    std::vector<uint16_t> BitsPerSample{1};
    uint16_t SamplesPerPixel = 1;
    TPhotometric PhotometricInterpretation = TPhotometric::WhiteIsZero;
    TTIFFCompression Compression = TTIFFCompression::None;
    uint16_t FillOrder = 1;
    uint32_t RowsPerStrip = 0xFFFFFFFF;
    uint16_t PlanarConfiguration = 1;
    uint32_t T4Options = 0;
    uint16_t Predictor = 1;
    uint16_t InkSet = 1;
    uint16_t NumberOfInks = 4;
    /// What the samples beyond the colour channels hold, as far as the file says: 0 unspecified, 1 alpha that the
    /// colours are multiplied by, 2 alpha alone. Decoding drops those samples; writing describes them again.
    std::vector<uint16_t> ExtraSamples;
    /// All reds, then all greens, then all blues.
    std::vector<uint16_t> ColorMap;

    /// The bytes that the strips lie in, in the byte order of the file that they came from.
    TBEMemoryStream DataStream;
    std::vector<TStrip> Strips;
};

/// One page of a TIFF file. It converts from and to bitmaps, but is not drawn itself.
class TTIFImage : public TGraphic {
public:
    std::string_view ClassName() const override { return "TTIFImage"; }
    /// Makes a page of one strip from a bitmap, and ignores any other source.
    void Assign(TPersistent* source) override;
    /// Decodes the page.
    void AssignTo(TPersistent& dest) override;

    /// Reads the directory of page ImageNumber from the whole stream, wherever that stands. Decodes nothing yet.
    void LoadFromStream(TStream& stream) override;
    /// Writes a little-endian file of this one page, with its strips as they are, and says what its samples beyond
    /// the colour channels hold. Refuses an empty page, and one that AssignTo would refuse for its kind or coding,
    /// since the tags that it needs are not kept.
    void SaveToStream(TStream& stream) override;

    const TTIFFPage& GetPage() const { return Page; }
    uint16_t GetFillOrder() const { return Page.FillOrder; }
    /// A copy of the strips, one behind the other.
    TMemoryStream GetDataStream() const;
    /// Whether the page is one whole strip of Group 4 data that a PDF reader, told only its width, shows as we do.
    bool IsPDFCompatible() const;

    /// The page to load, from 1.
    int ImageNumber = 1;
    /// The coding for Assign: None, PackBits, or Group4 for a black-and-white bitmap; anything else means None.
    /// Loading sets it to the page's.
    TTIFFCompression Compression = TTIFFCompression::None;
    // In dots per inch; 0 is unknown.
    int32_t XDpi = 0;
    int32_t YDpi = 0;

    TFileInfo FileInfo;
    TExif Exif;
    bool HasExif = false;
    /// Neither loaded nor saved.
    TICCProfile ICCProfile;

private:
    TTIFFPage Page;
};

/// The number of pages. A last directory that is damaged, or leads out of the data, does not count.
int TIFFImageCount(TBEMemoryStream& stream);

} // namespace folvanex
