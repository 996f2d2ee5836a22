#pragma once

#include "imaging/gif/ColorReduction.h"
#include "imaging/gif/Frame.h"
#include "imaging/gif/Header.h"
#include "imaging/gif/Painter.h"
#include "platform/ThreadList.h"

namespace folvanex {

// A host may change these three, but only before it creates any image.
inline TGIFSettings DefaultGIFSettings;
/// Makes loading render every frame at once.
inline bool RenderOnLoad = false;
/// Makes WriteData optimise the frames first.
inline bool OptimizeOnWrite = false;

// Set by InitializeGIF.
inline bool ScreenIsPaletted = false;
/// The clipboard format whose data are a whole GIF file.
inline TClipboardFormat CF_GIF = 0;

void InitializeGIF();
void FinalizeGIF();

/// A GIF file: a logical screen and the frames that are shown on it. An image is used from one thread.
class TGIFImage : public TGraphic, public TGIFSettings, public TGIFPainterEvents {
public:
    TGIFImage();
    TGIFImage(const TGIFImage&) = delete;
    TGIFImage& operator=(const TGIFImage&) = delete;
    ~TGIFImage() override;

    std::string_view ClassName() const override { return "TGIFImage"; }
    /// Copies another GIF image, or makes a single frame of anything that a frame can be assigned.
    void Assign(TPersistent* source) override;
    /// A bitmap takes GetFirstFrameBitmap. Frames on a logical screen without area raise "Invalid image dimensions".
    void AssignTo(TPersistent& dest) override;
    bool Equals(TGraphic& other) override { return &other == this; }

    /// Reads and decodes every frame. A failure leaves the stream where it was, and the frames read so far in place.
    void LoadFromStream(TStream& stream) override;
    void SaveToStream(TStream& stream) override;
    void WriteData(TStream& stream) override;

    /// An item without data stands for what the clipboard holds in its format.
    void LoadFromClipboardFormat(const TClipboardItem& item) override;
    /// Fills `item` with the first frame's bitmap, and itself places the whole file on the clipboard as CF_GIF.
    void SaveToClipboardFormat(TClipboardItem& item) override;

    bool GetEmpty() const override { return Frames.Count() == 0; }
    // The logical screen, which cannot be made too small for a frame.
    int GetWidth() const override { return Header.ScreenDescriptor.Width; }
    int GetHeight() const override { return Header.ScreenDescriptor.Height; }
    void SetWidth(int width) override;
    void SetHeight(int height) override;

    TPalette GetPalette() override;
    void SetPalette(const TPalette& palette) override;
    /// The palette of the frames that have no colour table of their own.
    TPalette SharedPalette() const;
    bool ShouldDither() const;

    TGIFRevision Version() const;
    // The largest among the global and the local colour tables.
    int BitsPerPixel() const;
    int ColorResolution() const { return BitsPerPixel() - 1; }
    TColor BackgroundColor() const { return Header.BackgroundColor(); }
    TGIFColorMap& GlobalColors() { return Header.GlobalColors; }

    /// Appends a frame that was made for this image, and returns its index.
    int Add(std::unique_ptr<TGIFSubImage> frame);
    /// Appends a new frame made of `source`, which must be a TGraphic.
    int Add(TPersistent& source);
    void Reset();
    /// Makes the file smaller without changing the pictures that it shows. No step reduces colours, so the last three
    /// arguments are at most checked.
    void OptimizeFrames(TGIFOptimizeSteps steps, TGIFReduction reduction = rdNone, int reductionDepth = 8,
                        TGIFDitherKind ditherKind = dkNearest);

    /// The first frame on a white logical screen; null without frames. Valid until FreeBitmap.
    TBitmap* GetFirstFrameBitmap();
    /// Drops the cached picture and stops the painter that Draw started.
    void FreeBitmap();

    /// Starts the animation if there is one; without paAsync it plays to its end and leaves its last frame. With
    /// paDirect, `canvas` must live for as long as that runs.
    void Draw(TCanvas& canvas, const TRect& rect) override;
    /// With paAsync, returns a painter for the caller to Launch; `painter` names it until it ends, and must live as
    /// long, as must `canvas`. Otherwise it plays the whole animation and returns null.
    TGIFPainter* StartPainter(TGIFPainter*& painter, TCanvas& canvas, TGIFPaintOptions options, const TRect& rect);
    /// Halts every painter and waits for its thread.
    void StopPainters();

    /// Tells WarningHandler of an oddity that does not stop the operation.
    virtual void Warning(const TPersistent& sender, int severity, std::string_view message);

    TGIFHeader Header;
    TGIFImageList Frames;
    /// Replaces the file's background colour in painting.
    TColor BackgroundOverride = clNone;
    std::function<void(const TPersistent& sender, int severity, std::string_view message)> WarningHandler;

private:
    friend class TGIFGlobalColorMap;
    friend class TGIFPainter;

    void CopyImage(TGIFImage& source);
    void SetScreenSide(uint16_t& side, int value, int TRect::*edge, const char* tooSmall);
    /// Drops the cached picture because its colours no longer hold.
    void PaletteChanged();
    void KeepBitmap(const TBitmap& bitmap);
    /// A white picture of the logical screen's size.
    TBitmap NewBitmap() const;
    void StartAnimation(TCanvas& canvas, const TRect& rect);
    void StopActivePainter();
    void PaintTiles(TCanvas& canvas, const TRect& rect) const;

    /// What SetPalette was given.
    TPalette KeptPalette;
    std::unique_ptr<TBitmap> RenderedBitmap;
    std::optional<TBitmapCanvas> RenderedCanvas;
    TThreadList<TGIFPainter> PainterList;
    TGIFPainter* ActivePainter = nullptr;
    bool Drawing = false;
};

} // namespace folvanex
