#pragma once

#include "imaging/gif/Item.h"
#include "platform/Color.h"

#include <array>

namespace folvanex {

class TGIFSubImage;

constexpr int MaxGIFColors = 256;

/// The bits needed to index that many colours: 0 for none, and otherwise at least 1.
int Colors2bpp(int count);

/// A colour table of up to 256 entries.
class TGIFColorMap : public TGIFComponent {
public:
    using TGIFComponent::TGIFComponent;

    void Assign(TPersistent* source) override;

    int Count() const { return static_cast<int>(Entries.size()); }
    int BitsPerPixel() const { return Colors2bpp(Count()); }
    /// Whether the colours are in order of importance.
    bool IsSorted() const { return Sorted; }

    /// An index outside the table gives a warning and the first colour.
    TColor Colors(int index) const;
    /// What a pixel of that value shows: black, if it lies outside the table.
    TColor PixelColor(uint8_t pixel) const { return pixel < Count() ? Entries[pixel] : clBlack; }
    /// The first match in a sorted table and the last in any other; -1 if there is none.
    int IndexOf(TColor color) const;

    // These two return the colour's index.
    uint8_t Add(TColor color);
    uint8_t AddUnique(TColor color);
    void Delete(int index);
    void Clear();

    void ImportPalette(const TPalette& palette);
    /// Takes the colour table of a device-independent bitmap: blue, green, red and a spare byte for each entry.
    void ImportColorTable(TByteSpan table);
    const TPalette& ExportPalette() const { return Entries; }

    void Read(TByteReader& in, int count);
    /// Pads the table with black to a power of two.
    void SaveToStream(TStream& stream) const;

    /// Gives the pixel values of the users that lie beyond the table entries of their own, black as they show.
    void CoverPixels();
    /// Puts the most used colours first and drops the unused ones; whatever refers to the table is renumbered. False
    /// if there is nothing to sort.
    virtual bool Reorder() { return SortByUse(); }

protected:
    /// The frames whose pixels are indexes into this table.
    virtual std::vector<TGIFSubImage*> Users() const = 0;
    /// The fields other than pixels that hold an index into this table.
    virtual std::vector<uint8_t*> References() const;
    /// Drops what was rendered with the old colours.
    virtual void Changed() = 0;

private:
    using TUseCounts = std::array<uint64_t, MaxGIFColors>;
    using TTranslation = std::array<uint8_t, MaxGIFColors>;

    bool SortByUse();
    TUseCounts CountUse() const;
    void Translate(const TTranslation& map);

    TPalette Entries;
    bool Sorted = false;
};

class TGIFGlobalColorMap : public TGIFColorMap {
public:
    using TGIFColorMap::TGIFColorMap;

    std::string_view ClassName() const override { return "TGIFGlobalColorMap"; }
    bool Reorder() override;

private:
    std::vector<TGIFSubImage*> Users() const override;
    std::vector<uint8_t*> References() const override;
    void Changed() override;
};

class TGIFLocalColorMap : public TGIFColorMap {
public:
    TGIFLocalColorMap(TGIFImage& image, TGIFSubImage& frame) : TGIFColorMap(image), Frame(frame) {}

    std::string_view ClassName() const override { return "TGIFLocalColorMap"; }

private:
    std::vector<TGIFSubImage*> Users() const override { return {&Frame}; }
    void Changed() override;

    TGIFSubImage& Frame;
};

} // namespace folvanex
