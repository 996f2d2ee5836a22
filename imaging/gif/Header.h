#pragma once

#include "imaging/gif/ColorMap.h"

namespace folvanex {

/// GIF89a, section 18.
struct TGIFScreenDescriptor {
    uint16_t Width = 0;
    uint16_t Height = 0;
    uint8_t Packed = 0;
    uint8_t BackgroundIndex = 0;
    uint8_t AspectRatio = 0;
};

/// What comes before the first frame: the signature, the logical screen and the global colour table.
class TGIFHeader : public TGIFItem {
public:
    explicit TGIFHeader(TGIFImage& image) : TGIFItem(image), GlobalColors(image) {}

    std::string_view ClassName() const override { return "TGIFHeader"; }
    /// Takes another header, or a colour table and nothing else.
    void Assign(TPersistent* source) override;
    TGIFRevision Version() const override;
    void Read(TByteReader& in) override;
    void SaveToStream(TStream& stream) override;

    void Clear();
    /// Makes the descriptor's packed field describe the colour tables as they are now.
    void Prepare();

    TColor BackgroundColor() const { return GlobalColors.Colors(ScreenDescriptor.BackgroundIndex); }
    int BitsPerPixel() const { return GlobalColors.BitsPerPixel(); }
    int ColorResolution() const { return BitsPerPixel() - 1; }

    TGIFScreenDescriptor ScreenDescriptor;
    TGIFGlobalColorMap GlobalColors;
};

class TGIFTrailer : public TGIFItem {
public:
    using TGIFItem::TGIFItem;

    std::string_view ClassName() const override { return "TGIFTrailer"; }
    void Read(TByteReader& in) override;
    void SaveToStream(TStream& stream) override;
};

} // namespace folvanex
