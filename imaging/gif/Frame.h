#pragma once

#include "imaging/gif/ColorMap.h"
#include "imaging/gif/Extensions.h"
#include "platform/Canvas.h"

namespace folvanex {

class TGIFProgress;

/// GIF89a, section 20.
struct TGIFImageDescriptor {
    static constexpr int InterlaceFlag = 0x40;

    uint16_t Left = 0;
    uint16_t Top = 0;
    uint16_t Width = 0;
    uint16_t Height = 0;
    uint8_t Packed = 0;
};

/// A frame: a rectangle of colour indexes on the logical screen, with the extensions that come before it in the file.
/// Extensions behind the last picture make a frame without pixels.
class TGIFSubImage : public TGIFItem {
public:
    explicit TGIFSubImage(TGIFImage& image) : TGIFItem(image), LocalColors(image, *this), ExtensionList(image) {}
    ~TGIFSubImage() override;

    std::string_view ClassName() const override { return "TGIFSubImage"; }
    /// Takes another frame, any TGraphic or a TPicture; null clears. A bitmap of more than 8 bits is reduced as the
    /// image's settings say.
    void Assign(TPersistent* source) override;
    /// A bitmap takes GetBitmap.
    void AssignTo(TPersistent& dest) override;
    TGIFRevision Version() const override;
    void Clear();

    void Read(TByteReader& in) override { ReadWithin(in, MaxBitmapBytes); }
    void SaveToStream(TStream& stream) override;

    const TGIFImageDescriptor& GetDescriptor() const { return Descriptor; }
    int GetWidth() const { return Descriptor.Width; }
    int GetHeight() const { return Descriptor.Height; }
    TRect BoundsRect() const { return RectAt(Descriptor.Left, Descriptor.Top, GetWidth(), GetHeight()); }
    /// A new size sets every pixel to 0. The logical screen grows until the frame fits.
    void SetBounds(const TRect& bounds);
    /// Keeps only the pixels in `area`, which is measured from the frame's own corner.
    void Crop(const TRect& area);
    bool Interlaced() const { return Descriptor.Packed & TGIFImageDescriptor::InterlaceFlag; }

    bool GetEmpty() const { return Pixels.empty(); }
    // Row after row from the top, without padding. Whoever changes pixels frees the frame's bitmap and mask.
    TByteSpan GetPixels() const { return Pixels; }
    TWritableSpan GetPixels() { return Pixels; }
    TWritableSpan PixelRow(int y);
    uint8_t& PixelAt(int x, int y);
    void AllocatePixels();
    void EnsurePixels();
    void FreePixels() { Pixels = TBytes(); }

    /// The local colour table, unless only the global one has entries.
    TGIFColorMap& ActiveColors();
    int BitsPerPixel() const { return LocalColors.BitsPerPixel(); }
    int ColorResolution() const { return BitsPerPixel() - 1; }
    /// Nothing for an opaque frame.
    std::optional<uint8_t> TransparentIndex() const;
    /// That of the last control extension.
    TGIFDisposal Disposal() const;
    /// ControlExtension, which is added if there is none.
    TGIFGraphicControlExtension& EnsureControlExtension();
    void MakeTransparent(uint8_t index);

    /// The frame as a bitmap, rendered at first use; null for an empty frame and if OnProgress cancels.
    TBitmap* GetBitmap();
    bool HasBitmap() const { return FrameBitmap != nullptr; }
    void FreeFrameBitmap() { FrameBitmap.reset(); }
    /// Whether any pixel is transparent. Finding out may render the frame again.
    bool HasMask();
    void FreeMask();
    TPalette FramePalette() const;
    /// Has the frame rendered with `palette` in place of its colour table.
    void ReplacePalette(const TPalette& palette);

    /// Paints the frame's share of the logical screen, which is stretched onto `rect` or tiled over it.
    void PaintTo(TCanvas& canvas, const TRect& rect, bool transparent, bool tile);
    /// The same, except that without `tile` the frame itself is stretched onto `rect`.
    void PaintStretched(TCanvas& canvas, const TRect& rect, bool transparent, bool tile);
    /// The part of `rect` that the frame covers when the logical screen is stretched onto it.
    TRect CoveredRect(const TRect& rect) const;

    // The control extensions keep these two up to date.
    bool HasTransparency = false;
    TGIFGraphicControlExtension* ControlExtension = nullptr;

    TGIFLocalColorMap LocalColors;
    TGIFExtensionList ExtensionList;

private:
    friend class TGIFImageList;
    friend class TGIFLocalColorMap;

    /// Raises EOutOfMemory for a frame of more than `pixelLimit` pixels.
    void ReadWithin(TByteReader& in, uint64_t pixelLimit);
    /// `sharedBits` is the image's BitsPerPixel, which takes a pass over all frames to find.
    void Write(TStream& stream, int sharedBits);
    void Prepare();
    void WriteImageData(TStream& stream, int sharedBits) const;

    void PaletteChanged();
    void Render(const TGIFProgress& progress);
    TBitmap RenderPlain(const TGIFProgress& progress);
    TBitmap RenderDithered(const TGIFProgress& progress);
    std::unique_ptr<TBitmap> RenderMask(uint8_t transparent);

    void CopyFrame(TGIFSubImage& source);
    void ImportBitmap(TBitmap& source);
    void ImportGraphic(TGraphic& source);

    TGIFImageDescriptor Descriptor;
    /// Empty, or as many as the descriptor says.
    TBytes Pixels;
    std::unique_ptr<TBitmap> FrameBitmap;
    /// Null unless a pixel is transparent.
    std::unique_ptr<TBitmap> MaskBitmap;
    /// The next rendering also makes the mask.
    bool MaskPending = true;
    /// What ReplacePalette was given.
    TPalette KeptPalette;
};

class TGIFImageList : public TGIFList<TGIFSubImage> {
public:
    using TGIFList::TGIFList;

    std::string_view ClassName() const override { return "TGIFImageList"; }

    /// Appends frames until the trailer or a byte that begins no block. Together they stay within MaxBitmapBytes.
    void Read(TByteReader& in);
    void SaveToStream(TStream& stream) override;
};

/// Calls `visit` with each place that `first` takes when the logical screen of `image` is repeated over `rect`.
/// `first` is measured from the screen's corner.
void ForEachTile(const TGraphic& image, const TRect& rect, const TRect& first,
                 const std::function<void(const TRect&)>& visit);

} // namespace folvanex
