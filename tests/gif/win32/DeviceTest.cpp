/*
 * Draws pictures through Win32 device contexts and compares the captured pixels. DrawnOnDevice
 * assigns any graphic to a GIF image and paints that over blue in a memory bitmap, so blue in a
 * result marks what the picture left transparent. The tests feed it a two-frame GIF, a masked icon
 * and a recorded metafile.
 */
#include "platform/win32/DeviceCanvas.h"
#include "platform/win32/GDI.h"
#include "platform/win32/Icon.h"
#include "platform/win32/Metafile.h"
#include "tests/gif/Frames.h"

namespace folvanex {
namespace {

/// What a picture looks like as a GIF image, drawn on a blue device context of that size.
TBitmap DrawnOnDevice(TGraphic& picture, int width, int height, TGIFPaintOptions options = paTransparent) {
    const TScreenDC screen(GetDC(nullptr));
    // Made from the screen's context because a fresh memory context holds a monochrome bitmap, and
    // a surface compatible with that would lose the colours.
    const TGDIObject<HBITMAP> surface(CreateCompatibleBitmap(screen.get(), width, height));
    // Declared after the surface so that it is destroyed first: GDI does not delete a bitmap that
    // is still selected into a context.
    const TMemoryDC memory(CreateCompatibleDC(screen.get()));
    SelectObject(memory.get(), surface.get());
    TDeviceCanvas canvas(memory.get());
    canvas.FillRect(canvas.GetClipRect(), MakeColor(0, 0, 255));

    TGIFImage image;
    image.Assign(&picture);
    image.PaintOptions = options;
    image.Draw(canvas, canvas.GetClipRect());
    return canvas.Capture(canvas.GetClipRect());
}

TEST(GIFDevice, PaintsStretchedTiledMaskedAndAnimated) {
    TGIFImage image;
    Sketch(image, {{{"R.", "GW"}, 0, 0, 2}, {{"Y"}}});
    EXPECT_TRUE(SamePixels(DrawnOnDevice(image, 4, 2), PictureOf({"RRBB", "GGWW"})));
    // Without paTransparent the see-through pixel comes out black, and the third column and row
    // start the tile again.
    EXPECT_TRUE(SamePixels(DrawnOnDevice(image, 3, 3, paTile), PictureOf({"RKR", "GWG", "RKR"})));
    // The animation ends on its second frame: yellow at the top left and blue elsewhere, with
    // nothing left of the first frame.
    EXPECT_TRUE(SamePixels(DrawnOnDevice(image, 2, 2, paTransparent | paAnimate | paDirect | paCheckCanvas),
                           PictureOf({"YB", "BB"})));
}

TEST(GIFDevice, AnIconKeepsItsMask) {
    TIcon icon;
    Load(icon, Hex("0000 0100 0100 02 02 00 00 0100 1800 40000000 16000000"
                   "28000000 02000000 04000000 0100 1800 00000000 00000000 00000000 00000000 00000000 00000000"
                   "00FF00 FFFFFF 0000 0000FF 000000 0000 00000000 40000000"));
    EXPECT_TRUE(SamePixels(DrawnOnDevice(icon, 2, 2), PictureOf({"RB", "GW"})));
}

TEST(GIFDevice, AMetafileIsTransparentWhereItDrawsNothing) {
    const RECT frame{0, 0, 1000, 1000};
    HDC recorder = CreateEnhMetaFileW(nullptr, nullptr, &frame, nullptr);
    TDeviceCanvas(recorder).FillRect({0, 0, 10, 10}, clWhite);
    const TOwnedHandle<HENHMETAFILE, DeleteEnhMetaFile> recorded(CloseEnhMetaFile(recorder));
    // The first call, without a buffer, returns the size that the second call then fills.
    TBytes file(GetEnhMetaFileBits(recorded.get(), 0, nullptr));
    GetEnhMetaFileBits(recorded.get(), UINT(file.size()), file.data());

    TMetafile metafile;
    Load(metafile, file);
    const std::vector<TColor> row = DrawnOnDevice(metafile, metafile.GetWidth(), metafile.GetHeight()).GetRowColors(3);
    EXPECT_EQ(row.at(3), clWhite);
    EXPECT_EQ(row.back(), MakeColor(0, 0, 255));
}

} // namespace
} // namespace folvanex
