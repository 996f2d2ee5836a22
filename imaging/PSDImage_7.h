#pragma once

#include "imaging/FileInfo.h"
#include "imaging/common/BitmapGraphic.h"

namespace folvanex {

/// The picture's format or size has no place in a PSD file.
class EFileNotSaved : public Exception {
public:
    EFileNotSaved() : Exception("PSD file not saved") {}
};

enum class TPSDMode : uint16_t { Bitmap, Gray, Indexed, RGB, CMYK, Multichannel = 7, Duotone, Lab };
enum class TPSDCompression : uint16_t { Raw, PackBits };

/// How a PSD file stores its composite image.
struct TPSDHeader {
    uint16_t Channels = 0;
    uint32_t Rows = 0;
    uint32_t Columns = 0;
    /// The bits of one sample.
    uint16_t Depth = 0;
    TPSDMode Mode = TPSDMode::Bitmap;
    TPSDCompression Compression = TPSDCompression::Raw;
    /// Only an indexed picture has one.
    TPalette Palette;
};

/// The composite image of a PSD file, without its layers and extra channels. Duotone is read as grey, CMYK is converted
/// to RGB, and samples of 16 bits keep their high byte.
class TPSDImage : public TBitmapGraphic {
public:
    std::string_view ClassName() const override { return "TPSDImage"; }

    /// Reads the whole stream, wherever it stands. Raises EInvalidGraphic, or EReadError for a file that ends between
    /// its header and its pixels; what was read until then stays.
    void LoadFromStream(TStream& stream) override;
    /// Writes an uncompressed file without layers, or raises EFileNotSaved and writes nothing.
    void SaveToStream(TStream& stream) override;

    /// That of the file last loaded or saved.
    TPSDHeader Header;
    TFileInfo FileInfo;
    // In dots per inch; 0 is unknown.
    int32_t HRes = 0;
    int32_t VRes = 0;
    /// Whether the file last loaded was CMYK.
    bool IsCMYK = false;
};

} // namespace folvanex
