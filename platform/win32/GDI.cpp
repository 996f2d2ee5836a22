/*
 * Turns failed GDI calls into exceptions and copies GDI bitmaps into TBitmap. The copy picks a
 * pixel format from the source's description, has GetDIBits convert the pixels straight into the
 * new bitmap's rows, then takes over the colour table.
 */
#include "platform/win32/GDI.h"

#include <array>
#include <cstdlib>

namespace folvanex {
namespace {

/// BITMAPINFO with room for a full colour table.
struct TBitmapInfo {
    BITMAPINFOHEADER Header{};
    std::array<RGBQUAD, 256> Colors{};
};

TPixelFormat FormatToRead(int depth, bool isSection) {
    // The format's value is its bit depth. An 8-bit section stays 8-bit, while an 8-bit device
    // bitmap, which has no colour table of its own, is read as 24-bit.
    if (depth == 1 || (isSection && (depth == 4 || depth == 8)))
        return static_cast<TPixelFormat>(depth);
    return pf24bit;
}

} // namespace

void RaiseGDIError() {
    const DWORD code = GetLastError();
    const std::string text = code != 0 ? SystemErrorText(code) : std::string();
    throw EOutOfResources(text.empty() ? "Out of system resources" : text);
}

TBitmap BitmapFromHandle(HBITMAP handle) {
    DIBSECTION section{};
    // GetObjectW fills the whole DIBSECTION only for a section. For other bitmaps it fills just
    // the leading BITMAP, which is dsBm, and returns that smaller size.
    const int described = GetObjectW(handle, sizeof section, &section);
    if (described == 0)
        RaiseGDIError();
    const BITMAP& source = section.dsBm;
    const TPixelFormat format = FormatToRead(source.bmBitsPixel * source.bmPlanes, described == sizeof section);
    TBitmap bitmap(format, source.bmWidth, std::abs(source.bmHeight));
    if (bitmap.GetEmpty())
        return bitmap;

    TBitmapInfo info;
    info.Header.biSize = sizeof info.Header;
    info.Header.biWidth = bitmap.GetWidth();
    info.Header.biHeight = -bitmap.GetHeight(); // top row first
    info.Header.biPlanes = 1;
    info.Header.biBitCount = format;
    const TScreenDC screen(CheckGDIHandle(GetDC(nullptr)));
    if (GetDIBits(screen.get(), handle, 0, bitmap.GetHeight(), bitmap.WritableScanLine(0).data(),
                  reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS) != bitmap.GetHeight())
        RaiseGDIError();

    TPalette palette;
    for (const RGBQUAD& entry : info.Colors)
        palette.push_back(MakeColor(entry.rgbRed, entry.rgbGreen, entry.rgbBlue));
    bitmap.SetPalette(palette);
    return bitmap;
}

} // namespace folvanex
