/*
 * Carries out canvas operations with GDI on a device context, and lets GDI code draw on canvases
 * that have none. Bitmaps reach the device through Blit, whose raster operation decides how they
 * combine with what is there. Capture goes the other way and copies device pixels into a bitmap.
 * DrawWithGDI hands over the context of a device canvas directly; for another canvas it works on
 * an off-screen copy and paints that back.
 */
#include "platform/win32/DeviceCanvas.h"

#include "platform/ByteWriter.h"
#include "platform/DIB.h"
#include "platform/win32/GDI.h"

namespace folvanex {
namespace {

/// Null unless both the device and the bitmap have a palette.
TGDIObject<HPALETTE> PaletteFor(HDC context, const TBitmap& bitmap) {
    if (bitmap.Colors().empty() || (GetDeviceCaps(context, RASTERCAPS) & RC_PALETTE) == 0)
        return nullptr;
    TByteWriter logical;
    logical.WriteWord(0x300);
    logical.WriteWord(bitmap.Colors().size());
    // Each entry is red, green, blue and a flags byte; the mask leaves the flags zero.
    for (const TColor color : bitmap.Colors())
        logical.WriteLongWord(color & clWhite);
    const auto* description = reinterpret_cast<const LOGPALETTE*>(logical.Bytes().data());
    return TGDIObject<HPALETTE>(CheckGDIHandle(CreatePalette(description)));
}

} // namespace

TRect TDeviceCanvas::GetClipRect() const {
    RECT clip{};
    GetClipBox(Context, &clip);
    return ToRect(clip);
}

bool TDeviceCanvas::IsValid() const {
    const DWORD type = GetObjectType(Context);
    return type == OBJ_DC || type == OBJ_MEMDC || type == OBJ_METADC || type == OBJ_ENHMETADC;
}

void TDeviceCanvas::FillRect(const TRect& rect, TColor color) {
    const TGDIObject<HBRUSH> brush(CheckGDIHandle(CreateSolidBrush(color)));
    const RECT area = ToWindowsRect(rect);
    ::FillRect(Context, &area, brush.get());
}

void TDeviceCanvas::StretchMasked(const TRect& rect, const TBitmap& bitmap, const TBitmap& mask) {
    // The mask blackens the canvas under the opaque pixels; a copy that is black elsewhere is then painted over it.
    TBitmap opaque(pf24bit, bitmap.GetWidth(), bitmap.GetHeight());
    TBitmapCanvas(opaque).StretchMasked(opaque.GetBounds(), bitmap, mask);
    TBitmap stencil = mask;
    stencil.SetPalette({clBlack, clWhite});
    // A mask bit of 0 becomes black and clears the canvas pixel; a 1 becomes white and keeps it. A
    // canvas pixel 0x0000FF under a 0 turns to 0, and the OR below then gives it the bitmap's
    // colour; under a 1 it stays 0x0000FF, since the OR adds black.
    Blit(rect, stencil, SRCAND);
    Blit(rect, opaque, SRCPAINT);
}

TBitmap TDeviceCanvas::Capture(const TRect& rect) {
    if (rect.IsEmpty())
        return {};
    // Made from Context, because a bitmap compatible with a fresh memory context would be
    // monochrome. It outlives the block below, so that it is no longer selected anywhere when its
    // bits are read: GetDIBits requires that.
    const TGDIObject<HBITMAP> copy(CheckGDIHandle(CreateCompatibleBitmap(Context, rect.Width(), rect.Height())));
    {
        const TMemoryDC memory(CheckGDIHandle(CreateCompatibleDC(Context)));
        const TSavedDC saved(memory.get());
        SelectObject(memory.get(), copy.get());
        BitBlt(memory.get(), 0, 0, rect.Width(), rect.Height(), Context, rect.Left, rect.Top, SRCCOPY);
    }
    TBitmap bitmap = BitmapFromHandle(copy.get());
    bitmap.SetPixelFormat(pf24bit);
    return bitmap;
}

void TDeviceCanvas::Blit(const TRect& rect, const TBitmap& bitmap, DWORD operation) {
    if (bitmap.GetEmpty() || rect.IsEmpty())
        return;
    TBytes info = EncodeDIBInfo(bitmap);
    auto* description = reinterpret_cast<BITMAPINFO*>(info.data());
    description->bmiHeader.biHeight = -bitmap.GetHeight(); // top row first

    const TGDIObject<HPALETTE> palette = PaletteFor(Context, bitmap);
    // Declared after the palette, so the context lets go of the palette before it is deleted.
    const TSavedDC saved(Context);
    if (palette) {
        SelectPalette(Context, palette.get(), TRUE);
        RealizePalette(Context);
    }
    // Shrinking then drops surplus rows and columns; the default mode would combine their colours
    // bit by bit.
    SetStretchBltMode(Context, COLORONCOLOR);
    StretchDIBits(Context, rect.Left, rect.Top, rect.Width(), rect.Height(), 0, 0, bitmap.GetWidth(),
                  bitmap.GetHeight(), bitmap.ScanLine(0).data(), description, DIB_RGB_COLORS, operation);
}

void DrawWithGDI(TCanvas& canvas, const TRect& rect, const std::function<void(HDC)>& draw) {
    if (const auto* device = dynamic_cast<const TDeviceCanvas*>(&canvas))
        return draw(device->GetHandle());
    const TRect visible = Intersection(rect, canvas.GetClipRect());
    if (visible.IsEmpty())
        return;

    // The drawing may leave pixels untouched or blend with them, so it starts from what the canvas
    // already shows.
    const TBitmap beneath = canvas.Capture(visible);
    const TBytes info = EncodeDIBInfo(beneath);
    void* bits = nullptr;
    const TGDIObject<HBITMAP> section(CheckGDIHandle(CreateDIBSection(
        nullptr, reinterpret_cast<const BITMAPINFO*>(info.data()), DIB_RGB_COLORS, &bits, nullptr, 0)));
    {
        const TMemoryDC memory(CheckGDIHandle(CreateCompatibleDC(nullptr)));
        const TSavedDC saved(memory.get());
        SelectObject(memory.get(), section.get());
        // Lets `draw` keep the canvas's coordinates: if visible.Left is 40, x = 40 lands in column
        // 0 of the section.
        SetWindowOrgEx(memory.get(), visible.Left, visible.Top, nullptr);
        TDeviceCanvas(memory.get()).StretchBitmap(visible, beneath);
        draw(memory.get());
    }
    canvas.StretchBitmap(visible, BitmapFromHandle(section.get()));
}

} // namespace folvanex
