/*
 * Manages the state of one frame: its rectangle, colour indexes and extensions, and the bitmap and
 * mask derived from them. Clearing, cropping and resizing drop the derived bitmaps, and pixels are
 * allocated on demand. The colour table in use and the transparent index are looked up at each
 * call. Setting the bounds can also enlarge the logical screen of the image.
 */
#include "imaging/gif/Frame.h"

#include "imaging/GIFImage_7.h"
#include "imaging/gif/Blocks.h"

namespace folvanex {
namespace {

void CheckCoordinate(int value, int limit) {
    if (value < 0 || value >= limit)
        RaiseGIFError("Invalid pixel coordinates");
}

} // namespace

TGIFSubImage::~TGIFSubImage() {
    // Extensions refer to their frame until they are gone.
    ExtensionList.Clear();
}

void TGIFSubImage::AssignTo(TPersistent& dest) {
    if (dynamic_cast<TBitmap*>(&dest))
        dest.Assign(GetBitmap());
    else
        TGIFItem::AssignTo(dest);
}

TGIFRevision TGIFSubImage::Version() const {
    return LocalColors.IsSorted() || ExtensionList.Count() > 0 ? gr89a : gr87a;
}

void TGIFSubImage::Clear() {
    ExtensionList.Clear();
    LocalColors.Clear();
    FreePixels();
    // Left and Top stay as they are, and ImportBitmap relies on that to put a new picture in the
    // old place.
    Descriptor.Width = 0;
    Descriptor.Height = 0;
    HasTransparency = false;
    ControlExtension = nullptr;
    FreeFrameBitmap();
    FreeMask();
}

void TGIFSubImage::SetBounds(const TRect& bounds) {
    // This has to be compared before the descriptor is overwritten. A frame that only moves keeps
    // its pixels and bitmaps.
    const bool isResized = bounds.Width() != GetWidth() || bounds.Height() != GetHeight();
    Descriptor = {CheckedDimension(bounds.Left), CheckedDimension(bounds.Top), CheckedDimension(bounds.Width()),
                  CheckedDimension(bounds.Height()), Descriptor.Packed};
    if (isResized) {
        FreeFrameBitmap();
        FreeMask();
        AllocatePixels();
    }

    // A screen without a size takes one without a warning.
    const bool isTooNarrow = Image.GetWidth() > 0 && Image.GetWidth() < bounds.Right;
    const bool isTooLow = Image.GetHeight() > 0 && Image.GetHeight() < bounds.Bottom;
    // On a 100 x 50 screen, bounds that reach to 120, 50 give the width warning, widen the screen
    // to 120, leave its height alone and end with the general warning.
    if (isTooNarrow)
        Warning(ScreenTooNarrowMessage);
    if (Image.GetWidth() < bounds.Right)
        Image.SetWidth(bounds.Right);
    if (isTooLow)
        Warning(ScreenTooLowMessage);
    if (Image.GetHeight() < bounds.Bottom)
        Image.SetHeight(bounds.Bottom);
    if (isTooNarrow || isTooLow)
        Warning(ScreenExceededMessage);
}

void TGIFSubImage::Crop(const TRect& area) {
    const TRect kept = Intersection(area, {0, 0, GetWidth(), GetHeight()});
    TBytes pixels;
    // The rows are copied before the descriptor changes, because PixelRow finds them by the old
    // width. Cropping a 10 x 8 frame at 5, 5 to the area from 2, 2 to 6, 20 keeps 4 x 6 pixels and
    // moves the frame to 7, 7.
    for (int y = kept.Top; y < kept.Bottom; ++y) {
        const TByteSpan row = PixelRow(y).subspan(kept.Left, kept.Width());
        pixels.insert(pixels.end(), row.begin(), row.end());
    }
    Descriptor = {CheckedDimension(Descriptor.Left + kept.Left), CheckedDimension(Descriptor.Top + kept.Top),
                  CheckedDimension(kept.Width()), CheckedDimension(kept.Height()), Descriptor.Packed};
    Pixels = std::move(pixels);
    FreeFrameBitmap();
    FreeMask();
}

TWritableSpan TGIFSubImage::PixelRow(int y) {
    CheckCoordinate(y, GetHeight());
    EnsurePixels();
    return GetPixels().subspan(size_t{Descriptor.Width} * y, Descriptor.Width);
}

uint8_t& TGIFSubImage::PixelAt(int x, int y) {
    // PixelRow checks only y, so x needs its own check.
    CheckCoordinate(x, GetWidth());
    return PixelRow(y)[x];
}

void TGIFSubImage::AllocatePixels() {
    // Freeing first makes the resize below fill the buffer with zeros, and leaves the frame empty
    // if the size is refused.
    FreePixels();
    TBitmap::CheckSize(pf8bit, Descriptor.Width, Descriptor.Height);
    Pixels.resize(size_t{Descriptor.Width} * Descriptor.Height);
}

void TGIFSubImage::EnsurePixels() {
    if (GetEmpty())
        AllocatePixels();
    // Still empty after allocating means that the width or height is 0.
    if (GetEmpty())
        RaiseGIFError("Image is empty");
}

TGIFColorMap& TGIFSubImage::ActiveColors() {
    return LocalColors.Count() == 0 && Image.GlobalColors().Count() > 0 ? Image.GlobalColors() : LocalColors;
}

std::optional<uint8_t> TGIFSubImage::TransparentIndex() const {
    if (!HasTransparency || !ControlExtension)
        return std::nullopt;
    return ControlExtension->GetTransparentIndex();
}

TGIFDisposal TGIFSubImage::Disposal() const {
    // The last control extension decides here, whereas TransparentIndex asks ControlExtension,
    // which is the first one made.
    const auto controls = ExtensionList.OfClass<TGIFGraphicControlExtension>();
    return controls.empty() ? TGIFDisposal::Leave : controls.back()->GetDisposal();
}

TGIFGraphicControlExtension& TGIFSubImage::EnsureControlExtension() {
    // The constructor of the new extension sets ControlExtension, so the pointer is valid below
    // without an assignment here.
    if (!ControlExtension)
        ExtensionList.Add(std::make_unique<TGIFGraphicControlExtension>(*this));
    return *ControlExtension;
}

void TGIFSubImage::MakeTransparent(uint8_t index) {
    TGIFGraphicControlExtension& control = EnsureControlExtension();
    control.SetTransparent(true);
    // The index is checked against the active colour table, so a new colour must be in the table
    // before this is called.
    control.SetTransparentIndex(index);
}

} // namespace folvanex
