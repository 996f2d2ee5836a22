#pragma once

#include "engine/Enumerations.h"
#include "engine/model/Resource.h"
#include "platform/Bytes.h"

namespace folvanex {

/// An image, already encoded for the PDF.
class TPDFImageRes final : public TPDFResource {
public:
    /// Exactly as the PDF stream carries them.
    TBytes Data;
    /// Red, green and blue for each of PaletteCount entries, deflated if Filter is cfZIP. Empty unless Indexed.
    TBytes Palette;
    bool Indexed = false;
    // In pixels.
    uint32_t Width = 0;
    uint32_t Height = 0;
    // Never 0 once the import has ended.
    uint32_t XDpi = 0;
    uint32_t YDpi = 0;
    TxCompressFormat Filter = cfNone;
    uint8_t BitsPerComponent = 0;
    uint16_t PaletteCount = 0;
    /// JPEG data with one component.
    bool Gray = false;
};

} // namespace folvanex
