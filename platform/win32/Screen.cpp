/*
 * Reports the screen's colour depth, the system's standard palettes and the window background
 * colour.
 */
#include "platform/Screen.h"

#include "platform/win32/GDI.h"

#include <array>

namespace folvanex {
namespace {

TPalette ReadPalette(HPALETTE handle) {
    std::array<PALETTEENTRY, 256> entries{};
    // The call returns the number of entries copied, so the palette has just that many colours,
    // and none if the call fails.
    TPalette palette(GetPaletteEntries(handle, 0, UINT{entries.size()}, entries.data()));
    for (size_t i = 0; i < palette.size(); ++i)
        palette[i] = MakeColor(entries[i].peRed, entries[i].peGreen, entries[i].peBlue);
    return palette;
}

} // namespace

int ScreenDepth() {
    // A service may have no screen at all, and that must not cost its pictures their colours.
    const TScreenDC screen(GetDC(nullptr));
    // Depth is bits per pixel times planes: 4 planes of 1 bit make 4.
    const int depth = screen ? GetDeviceCaps(screen.get(), BITSPIXEL) * GetDeviceCaps(screen.get(), PLANES) : 0;
    return depth > 0 ? depth : 24;
}

TPalette StockPalette() {
    // A stock object belongs to the system, so unlike the halftone palette it gets no owner to
    // delete it.
    return ReadPalette(static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)));
}

TPalette HalftonePalette() {
    const TScreenDC screen(CheckGDIHandle(GetDC(nullptr)));
    const TGDIObject<HPALETTE> palette(CheckGDIHandle(CreateHalftonePalette(screen.get())));
    return ReadPalette(palette.get());
}

TColor WindowColor() {
    return GetSysColor(COLOR_WINDOW);
}

} // namespace folvanex
