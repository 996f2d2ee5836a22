/*
 * Reads the first picture of an icon file into a system icon, draws it and extracts its mask.
 * Loading parses the file's header and first directory entry, then lets the system decode the
 * picture found at the stored offset.
 */
#include "platform/win32/Icon.h"

#include "platform/ByteReader.h"
#include "platform/win32/DeviceCanvas.h"
#include "platform/win32/GDI.h"

namespace folvanex {
namespace {

constexpr DWORD IconResourceVersion = 0x30000;

[[noreturn]] void Refuse() {
    throw EInvalidGraphic("Icon image is not valid");
}

int ReadSide(TByteReader& in) {
    // A side is stored in one byte, so 256 is written as 0.
    const int side = in.ReadByte();
    return side != 0 ? side : 256;
}

} // namespace

void TIcon::LoadFromStream(TStream& stream) try {
    TBytes file = stream.ReadBytes(stream.Remaining());
    TByteReader in(file);
    if (in.ReadWord() != 0 || in.ReadWord() != 1 || in.ReadWord() == 0) // reserved, type, number of pictures
        Refuse();
    const int width = ReadSide(in);
    const int height = ReadSide(in);
    in.Skip(6); // colours, reserved, planes, bits per pixel
    const uint32_t size = in.ReadLongWord();
    TBytes picture = ToBytes(in.At(in.ReadLongWord()).ReadBytes(size));

    HICON icon = CreateIconFromResourceEx(picture.data(), size, TRUE, IconResourceVersion, width, height, 0);
    if (!icon)
        Refuse();
    // Members change only from here on, so a file that is refused leaves the earlier icon in
    // place.
    Handle.reset(icon);
    File = std::move(file);
    Width = width;
    Height = height;
    Changed(*this);
} catch (const EReadError&) {
    Refuse();
}

void TIcon::Draw(TCanvas& canvas, const TRect& rect) {
    DrawWithGDI(canvas, rect, [&](HDC context) {
        DrawIconEx(context, rect.Left, rect.Top, Handle.get(), rect.Width(), rect.Height(), 0, nullptr, DI_NORMAL);
    });
}

TBitmap TIcon::GetMask() {
    ICONINFO info{};
    if (!GetIconInfo(Handle.get(), &info))
        RaiseGDIError();
    // GetIconInfo creates both bitmaps for the caller, so each needs an owner, even though only
    // the mask is read. A black-and-white icon has no colour bitmap.
    const TGDIObject<HBITMAP> colors(info.hbmColor);
    const TGDIObject<HBITMAP> maskHandle(info.hbmMask);
    TBitmap mask = BitmapFromHandle(maskHandle.get());
    // A black-and-white icon keeps its picture below the mask, in the same bitmap.
    mask.SetSize(Width, Height);
    return mask;
}

} // namespace folvanex
