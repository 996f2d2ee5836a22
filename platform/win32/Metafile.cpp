/*
 * Loads, saves and plays enhanced metafiles, and works out which pixels a metafile covers. Its
 * pixel size is computed from the header at loading, and the mask and its trial paintings use that
 * size.
 */
#include "platform/win32/Metafile.h"

#include "platform/Numbers.h"
#include "platform/win32/DeviceCanvas.h"
#include "platform/win32/GDI.h"

namespace folvanex {
namespace {

/// A frame's edges are given in hundredths of a millimetre.
int PixelsBetween(double start, double end, LONG devicePixels, LONG deviceMillimeters) {
    // For example, a frame from 0 to 2540 is 25.4 mm; on a device of 1920 pixels over 508 mm that
    // makes 96 pixels. A device without a physical size gives 0, which GetEmpty reports as an
    // empty picture.
    return deviceMillimeters > 0 ? Round((end - start) / 100 * devicePixels / deviceMillimeters) : 0;
}

} // namespace

void TMetafile::LoadFromStream(TStream& stream) {
    const TStreamContents contents(stream);
    decltype(Handle) loaded(SetEnhMetaFileBits(static_cast<UINT>(contents.Bytes().size()), contents.Bytes().data()));
    ENHMETAHEADER header{};
    if (!loaded || GetEnhMetaFileHeader(loaded.get(), sizeof header, &header) == 0)
        throw EInvalidGraphic("Metafile is not valid");
    // Replaced only once the header has been read, so invalid data leaves the earlier picture and
    // its size as they were.
    Handle = std::move(loaded);
    const RECTL& frame = header.rclFrame;
    Width = PixelsBetween(frame.left, frame.right, header.szlDevice.cx, header.szlMillimeters.cx);
    Height = PixelsBetween(frame.top, frame.bottom, header.szlDevice.cy, header.szlMillimeters.cy);
    Changed(*this);
}

void TMetafile::SaveToStream(TStream& stream) {
    // Without a buffer the call returns the size needed; the second call fills the buffer.
    TBytes file(GetEnhMetaFileBits(Handle.get(), 0, nullptr));
    GetEnhMetaFileBits(Handle.get(), static_cast<UINT>(file.size()), file.data());
    stream.Write(file);
}

void TMetafile::Draw(TCanvas& canvas, const TRect& rect) {
    const RECT area = ToWindowsRect(rect);
    DrawWithGDI(canvas, rect, [&](HDC context) { PlayEnhMetaFile(context, Handle.get(), &area); });
}

TBitmap TMetafile::GetMask() {
    // Only a pixel that is not covered depends on the background.
    const TBitmap onWhite = PaintOnColor(clWhite);
    const TBitmap onBlack = PaintOnColor(clBlack);
    TBitmap mask(pf1bit, Width, Height);
    for (int y = 0; y < Height; ++y) {
        const std::vector<TColor> light = onWhite.GetRowColors(y);
        const std::vector<TColor> dark = onBlack.GetRowColors(y);
        const TWritableSpan row = mask.WritableScanLine(y);
        // An untouched pixel is white in one painting and black in the other, so its bit is 1; one
        // painted red is equal in both and gets 0. A pixel that the metafile inverts also differs,
        // and so counts as not covered.
        for (size_t x = 0; x < light.size(); ++x)
            SetPackedPixel(row, x, 1, light[x] != dark[x]);
    }
    return mask;
}

TBitmap TMetafile::PaintOnColor(TColor background) {
    TBitmap bitmap(pf24bit, Width, Height);
    TBitmapCanvas canvas(bitmap);
    canvas.FillRect(bitmap.GetBounds(), background);
    canvas.Draw(0, 0, *this);
    return bitmap;
}

} // namespace folvanex
