#pragma once

#include "platform/Graphic.h"
#include "platform/PixelFormat.h"

#include <memory>
#include <optional>

namespace folvanex {

/// No bitmap may need more than this: 1 GiB, except in the fuzzer.
constexpr uint64_t MaxBitmapBytes = uint64_t{FOLVANEX_MAX_BITMAP_MIB} << 20;

/// Pixels in plain memory, top row first, with a palette. A copy shares the pixels until one of the two is written to,
/// so handing a picture over costs nothing.
class TBitmap : public TGraphic {
public:
    /// Empty, and pf24bit.
    TBitmap() = default;
    /// Every pixel's value is 0. Without a palette, a format that needs one gets the ramp from black to white.
    /// Raises EOutOfMemory, before allocating, for more than MaxBitmapBytes.
    TBitmap(TPixelFormat format, uint64_t width, uint64_t height, const TPalette& palette = {});

    /// Whether the constructor would make a bitmap of this size.
    static bool FitsLimit(TPixelFormat format, uint64_t width, uint64_t height);
    /// Raises what the constructor would for this size.
    static void CheckSize(TPixelFormat format, uint64_t width, uint64_t height);

    std::string_view ClassName() const override { return "TBitmap"; }
    /// Takes the format, size, palette, pixels and transparency of another bitmap; null empties this one.
    void Assign(TPersistent* source) override;

    bool GetEmpty() const override { return Width == 0 || Height == 0; }
    int GetWidth() const override { return Width; }
    int GetHeight() const override { return Height; }
    TRect GetBounds() const { return {0, 0, Width, Height}; }
    // Resizing keeps the pixels that remain; new ones are as white as the palette allows.
    void SetWidth(int width) override { SetSize(width, Height); }
    void SetHeight(int height) override { SetSize(Width, height); }
    void SetSize(int width, int height);

    TPixelFormat GetPixelFormat() const { return Format; }
    /// Converts the pixels. A palette is kept if it fits the new format; otherwise a palette format turns them grey.
    void SetPixelFormat(TPixelFormat format);

    /// Always PaletteSizeOf(GetPixelFormat()) entries.
    const TPalette& Colors() const { return Palette; }
    TPalette GetPalette() override { return Palette; }
    /// Pixel values stay as they are. Missing entries become black and surplus ones are dropped.
    void SetPalette(const TPalette& palette) override;

    /// The distance between rows, which follow one another in memory: a multiple of 4.
    size_t GetStride() const { return static_cast<size_t>(PaddedRowSize(Width, BitsPerPixelOf(Format))); }
    /// The bytes of row `y` without its padding. Raises EInvalidGraphicOperation if there is no such row.
    TByteSpan ScanLine(int y) const;
    /// The same for writing, until the bitmap is next copied or resized.
    TWritableSpan WritableScanLine(int y);

    // Whole rows in any format. A palette format stores the nearest entry.
    std::vector<TColor> GetRowColors(int y) const;
    void SetRowColors(int y, int left, std::span<const TColor> colors);

    /// Draws through the mask if there is a transparent colour.
    void Draw(TCanvas& canvas, const TRect& rect) override;
    /// A pf1bit bitmap with the bit set for each pixel of the transparent colour.
    TBitmap GetMask() const;

    // BMP files.
    void LoadFromStream(TStream& stream) override;
    void SaveToStream(TStream& stream) override;

    void LoadFromClipboardFormat(const TClipboardItem& item) override;
    void SaveToClipboardFormat(TClipboardItem& item) override;

    /// Pixels of this colour show what lies beneath.
    std::optional<TColor> TransparentColor;

private:
    size_t RowOffset(int y) const;
    /// Takes everything but the event handlers and the transparency.
    void TakePicture(const TBitmap& source);

    TPixelFormat Format = pf24bit;
    int Width = 0;
    int Height = 0;
    TPalette Palette;
    std::shared_ptr<TBytes> Pixels;
};

} // namespace folvanex
