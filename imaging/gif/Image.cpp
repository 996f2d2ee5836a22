/*
 * Implements the image as a whole: registration, copying, loading, saving, the clipboard, the
 * screen's size and the palette. The image owns a header and a list of frames, and it caches one
 * rendered bitmap made from them. Whatever alters the frames, size or palette frees that bitmap
 * and then reports a change. Replacing the contents goes through Reset, which stops the painters
 * before it frees the frames.
 */
#include "imaging/GIFImage_7.h"

#include "imaging/gif/Blocks.h"
#include "imaging/gif/ColorLookup.h"
#include "imaging/gif/Progress.h"
#include "platform/Picture.h"
#include "platform/Screen.h"

#include <utility>

namespace folvanex {
namespace {

constexpr std::string_view FormatName = "GIF Image";

} // namespace

void InitializeGIF() {
    TPicture::RegisterFileFormat("GIF", FormatName, NewGraphic<TGIFImage>);
    // The format's number exists only after this call, so it must come before the registration
    // that uses it.
    CF_GIF = RegisterClipboardName(FormatName);
    TPicture::RegisterFormatOnClipboard(CF_GIF, NewGraphic<TGIFImage>);
    ScreenIsPaletted = ScreenHasPalette();
}

void FinalizeGIF() {
    TPicture::UnregisterGraphicClass(NewGraphic<TGIFImage>);
}

TGIFImage::TGIFImage() : TGIFSettings(DefaultGIFSettings), Header(*this), Frames(*this) {
    // The packed field is derived from the colour tables and has to be right for an empty image
    // too.
    Header.Prepare();
}

TGIFImage::~TGIFImage() {
    // Painters refer to the image, so they must stop while its members still exist.
    StopPainters();
}

void TGIFImage::Reset() {
    StopPainters();
    Frames.Clear();
    GlobalColors().Clear();
    Header.ScreenDescriptor.Width = 0;
    Header.ScreenDescriptor.Height = 0;
    Header.Prepare();
    KeptPalette.clear();
}

void TGIFImage::Assign(TPersistent* source) {
    if (source == this)
        return;
    if (auto* image = dynamic_cast<TGIFImage*>(source))
        return CopyImage(*image);

    // The source may be one of the things that Reset frees.
    const auto* sourceFrame = dynamic_cast<TGIFSubImage*>(source);
    // A frame of this image is taken out of the list so that Reset cannot free it. For a frame of
    // another image the result is null, and that image keeps it.
    const std::unique_ptr<TGIFSubImage> ownFrame = sourceFrame ? Frames.Remove(*sourceFrame) : nullptr;
    TBitmap bitmap;
    // The source may be the cached bitmap, which Reset frees. It is copied first, and from here on
    // the source points to the copy.
    if (dynamic_cast<TBitmap*>(source))
        bitmap.Assign(std::exchange(source, &bitmap));
    Reset();
    if (!source)
        return;

    auto frame = std::make_unique<TGIFSubImage>(*this);
    try {
        frame->Assign(source);
    } catch (const EConvertError&) {
        // The base class has the last word on types that a frame cannot take. The image is already
        // empty by then.
        return TGraphic::Assign(source);
    }
    Add(std::move(frame));
}

void TGIFImage::CopyImage(TGIFImage& source) {
    Reset();
    const TGIFProgress progress(*this, *this, "Copying...");
    // Header and settings come before the frames, so each frame is added to an image that already
    // has its global colours.
    const auto copy = [&] {
        Header.Assign(&source.Header);
        PainterPriority = source.PainterPriority;
        BackgroundOverride = source.BackgroundOverride;
        PaintOptions = source.PaintOptions;
        Reduction = source.Reduction;
        DitherKind = source.DitherKind;
        for (const auto& sourceFrame : source.Frames) {
            auto frame = std::make_unique<TGIFSubImage>(*this);
            frame->Assign(sourceFrame.get());
            // Add returns an index, so the third of four frames gives 2 + 1 and reports 3 of 4.
            progress.ReportShare(Add(std::move(frame)) + 1, source.Frames.Count());
        }
    };
    const auto dropHandlers = [this] {
        OnProgress = nullptr;
        WarningHandler = nullptr;
    };

    // The source's handlers hear about the copying, and nothing after it.
    try {
        OnProgress = source.OnProgress;
        WarningHandler = source.WarningHandler;
        progress.Run(copy);
    } catch (...) {
        dropHandlers();
        throw;
    }
    dropHandlers();
}

void TGIFImage::AssignTo(TPersistent& dest) {
    if (!dynamic_cast<TBitmap*>(&dest))
        return TGraphic::AssignTo(dest);
    // The frames may be large, but nothing of them is seen on a screen without area, so none is rendered.
    if (!GetEmpty() && (GetWidth() == 0 || GetHeight() == 0))
        RaiseGIFError(InvalidDimensionsMessage);
    dest.Assign(GetFirstFrameBitmap());
}

int TGIFImage::Add(std::unique_ptr<TGIFSubImage> frame) {
    const int index = Frames.Add(std::move(frame));
    // The cached bitmap shows the image without the new frame. Freeing it also stops the active
    // painter.
    FreeBitmap();
    Changed(*this);
    return index;
}

int TGIFImage::Add(TPersistent& source) {
    if (!dynamic_cast<TGraphic*>(&source))
        RaiseGIFError("Object type not supported for operation");
    auto frame = std::make_unique<TGIFSubImage>(*this);
    frame->Assign(&source);
    return Add(std::move(frame));
}

void TGIFImage::LoadFromStream(TStream& stream) {
    // Resetting is part of the load, so the old contents are gone even if reading fails
    // afterwards.
    const auto load = [&] {
        Reset();
        ReadBlocks(stream, [this](TByteReader& in) {
            // The blocks are read in the order of the file: the global colour table, then the
            // frames that may depend on it, then the trailer.
            Header.Read(in);
            Frames.Read(in);
            TGIFTrailer(*this).Read(in);
        });
    };
    TGIFProgress(*this, *this, LoadingMessage).Run(load, true);
}

void TGIFImage::SaveToStream(TStream& stream) {
    // Without frames there is no picture to write, nor anything that needs a version of the format.
    if (GetEmpty())
        RaiseGIFError("Image is empty");
    TGIFProgress(*this, *this, SavingMessage).Run([&] {
        Header.SaveToStream(stream);
        Frames.SaveToStream(stream);
        TGIFTrailer(*this).SaveToStream(stream);
    });
}

void TGIFImage::WriteData(TStream& stream) {
    // The optimisation works on this image itself and not on a copy, so its frames stay changed
    // after the write.
    if (OptimizeOnWrite)
        OptimizeFrames(osCrop | osMergePixels | osCleanup | osColorMaps | osReduceColors);
    TGraphic::WriteData(stream);
}

void TGIFImage::LoadFromClipboardFormat(const TClipboardItem& item) {
    // An item without data means that the clipboard has to be read; the data that comes with an
    // item is used as it is.
    const TClipboardItem held{item.Format, item.Data.empty() ? ReadClipboard(item.Format) : item.Data};
    if (held.Data.empty() || (held.Format != CF_GIF && held.Format != BitmapClipboardFormat))
        RaiseGIFError("Unsupported clipboard format");
    if (held.Format == CF_GIF) {
        TSpanStream stream(held.Data);
        LoadFromStream(stream);
    } else {
        TBitmap bitmap;
        bitmap.LoadFromClipboardFormat(held);
        Assign(&bitmap);
    }
}

void TGIFImage::SaveToClipboardFormat(TClipboardItem& item) {
    if (GetEmpty())
        return;
    // The bitmap goes into the caller's item, while the GIF data is put on the clipboard directly.
    GetFirstFrameBitmap()->SaveToClipboardFormat(item);
    TMemoryStream file;
    SaveToStream(file);
    if (!WriteClipboard({CF_GIF, file.TakeBytes()}))
        RaiseGIFError("Failed to store GIF on clipboard");
}

void TGIFImage::SetWidth(int width) {
    SetScreenSide(Header.ScreenDescriptor.Width, width, &TRect::Right, ScreenTooNarrowMessage);
}

void TGIFImage::SetHeight(int height) {
    SetScreenSide(Header.ScreenDescriptor.Height, height, &TRect::Bottom, ScreenTooLowMessage);
}

void TGIFImage::SetScreenSide(uint16_t& side, int value, int TRect::*edge, const char* tooSmall) {
    // No frame may stick out of the screen. With a frame from column 10 to 100, a width of 100 is
    // accepted and 99 is refused. The test uses the full int, before the value is narrowed to 16
    // bits.
    if (std::ranges::any_of(Frames, [&](const auto& frame) { return frame->BoundsRect().*edge > value; }))
        RaiseGIFError(tooSmall);
    if (value == side)
        return;
    side = CheckedDimension(value);
    FreeBitmap();
    Changed(*this);
}

TPalette TGIFImage::GetPalette() {
    return RenderedBitmap && !RenderedBitmap->Colors().empty() ? RenderedBitmap->Colors() : SharedPalette();
}

void TGIFImage::SetPalette(const TPalette& palette) {
    if (palette == KeptPalette)
        return;
    KeptPalette = palette;
    // An empty palette means a return to the image's own colours, so the bitmap is dropped without
    // comparing.
    if (RenderedBitmap && (palette.empty() || RenderedBitmap->Colors() != palette))
        PaletteChanged();
}

void TGIFImage::PaletteChanged() {
    if (!RenderedBitmap)
        return;
    FreeBitmap();
    PaletteModified = true;
    Changed(*this);
}

TPalette TGIFImage::SharedPalette() const {
    // The order decides which palette wins: one set from outside, then the dithering palette, then
    // the global table, then the first frame's colours. An empty image yields the palette of its
    // empty global table.
    if (!KeptPalette.empty())
        return KeptPalette;
    if (ShouldDither())
        return Create216ColorPalette();
    if (Header.GlobalColors.Count() > 0 || GetEmpty())
        return Header.GlobalColors.ExportPalette();
    // FramePalette falls back to this method when a frame has no local colours, so without this
    // test the two could call each other endlessly.
    if (Frames[0].LocalColors.Count() == 0)
        RaiseGIFError(NoColorTableMessage);
    return Frames[0].FramePalette();
}

bool TGIFImage::ShouldDither() const {
    // With paAutoDither set as well, dithering is limited to screens that have a palette.
    return (PaintOptions & paDither) && (!(PaintOptions & paAutoDither) || ScreenIsPaletted);
}

TGIFRevision TGIFImage::Version() const {
    // The highest revision wins, which relies on the order of the enumeration. An image without
    // frames yields grNone, and the header refuses to save that.
    TGIFRevision revision = grNone;
    for (const auto& frame : Frames)
        revision = std::max(revision, frame->Version());
    return revision;
}

int TGIFImage::BitsPerPixel() const {
    // A frame's own table may be deeper than the global one: 4 bits in the header and 8 in a frame
    // give 8.
    int bits = Header.BitsPerPixel();
    for (const auto& frame : Frames)
        bits = std::max(bits, frame->BitsPerPixel());
    return bits;
}

void TGIFImage::Warning(const TPersistent& sender, int severity, std::string_view message) {
    if (WarningHandler)
        WarningHandler(sender, severity, message);
}

} // namespace folvanex
