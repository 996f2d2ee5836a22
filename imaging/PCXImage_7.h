#pragma once

#include "imaging/common/BitmapGraphic.h"

namespace folvanex {

/// The header of a PCX file. The defaults are what we write.
struct TPCXHeader {
    static constexpr size_t Size = 128;
    /// The header has room for 16 colours; 256 follow the pixels.
    static constexpr size_t ColorMapSize = 16 * 3;

    uint32_t Width() const { return XMax - XMin + 1; }
    uint32_t Height() const { return YMax - YMin + 1; }

    uint8_t Manufacturer = 10;
    uint8_t Version = 5;
    /// 1 is run-length encoding, the only one.
    uint8_t Encoding = 1;
    /// In each plane.
    uint8_t BitsPerPixel = 0;
    // The picture's window, both edges included.
    uint16_t XMin = 0;
    uint16_t YMin = 0;
    uint16_t XMax = 0;
    uint16_t YMax = 0;
    uint16_t HDpi = 0;
    uint16_t VDpi = 0;
    uint8_t NPlanes = 0;
    /// The decoded size of one plane of a row, padding included.
    uint16_t BytesPerLine = 0;
    uint16_t PaletteInfo = 1;
    /// Empty for a 24-bit picture.
    TPalette Colours;
};

/// A PCX picture: black and white, 16 colours in four planes, 256 colours, or 24 bits in three planes.
class TPCXImage : public TSizedBitmapGraphic {
public:
    std::string_view ClassName() const override { return "TPCXImage"; }

    /// Reads the whole stream, wherever it stands. Raises EInvalidGraphic; if the pixels are at fault, the rows decoded
    /// until then replace the picture.
    void LoadFromStream(TStream& stream) override;
    /// Converts a picture without a palette to pf24bit. Raises EInvalidGraphic for a size that the header cannot hold.
    void SaveToStream(TStream& stream) override;

    /// That of the file last loaded or saved.
    TPCXHeader Header;
};

} // namespace folvanex
