/*
 * Imports Win32 handles, both GDI bitmaps and global memory blocks with a packed DIB, and checks
 * the image data as well as who frees the handle. The fixture's engine stores data uncompressed;
 * Add passes a handle to it, and ExpectSameAsFile compares the outcome with the same picture
 * imported as a file. A bitmap's fate depends on ReleaseBMPHandle, while a memory block is gone
 * after each call, even a failed one.
 */
#include "platform/DIB.h"
#include "platform/win32/GDI.h"
#include "platform/win32/GlobalMemory.h"
#include "tests/support/Documents.h"

namespace folvanex {
namespace {

class Handles : public testing::Test {
protected:
    Handles() {
        Engine.SetCompressionBW(cfNone);
        Engine.SetCompressionIndexed(cfNone);
        Engine.SetCompressionRGB(cfNone);
    }

    const TPDFImageRes& Add(HANDLE handle) {
        const int resource = Engine.AddImageBMPHandle(reinterpret_cast<intptr_t>(handle));
        // The engine owns the resource, so the reference is good for as long as the engine keeps
        // it. ExpectSameAsFile relies on that when it imports a second image while holding the
        // first.
        return dynamic_cast<const TPDFImageRes&>(*Engine.GetResource(resource));
    }

    void ExpectSameAsFile(const TPDFImageRes& image, TBitmap picture) {
        const TPDFImageRes& expected = Import(Engine, Save(picture));
        EXPECT_EQ(std::tie(image.Width, image.Height, image.XDpi, image.Data, image.Palette),
                  std::tie(expected.Width, expected.Height, expected.XDpi, expected.Data, expected.Palette));
    }

    TFolvane Engine;
};

// The caller owns the returned bitmap and has to delete it or hand it over.
HBITMAP SectionOf(const TBitmap& picture) {
    const TBytes packed = EncodePackedDIB(picture);
    void* bits = nullptr;
    HBITMAP section = CreateDIBSection(nullptr, reinterpret_cast<const BITMAPINFO*>(packed.data()), DIB_RGB_COLORS,
                                       &bits, nullptr, 0);
    // In a packed DIB the pixels come last, behind header and palette, so the final stride *
    // height bytes are the ones to copy. The memory at bits belongs to the section.
    std::ranges::copy(TByteSpan(packed).last(picture.GetStride() * picture.GetHeight()), static_cast<uint8_t*>(bits));
    return section;
}

TEST_F(Handles, SectionsKeepTheirPixelsAndPalette) {
    for (const TPixelFormat format : {pf1bit, pf4bit, pf8bit, pf24bit, pf32bit}) {
        const TBitmap picture = TestPicture(format, 24, 7);
        const TGDIObject<HBITMAP> section(SectionOf(picture));
        ExpectSameAsFile(Add(section.get()), picture);
    }
}

TEST_F(Handles, DeviceBitmapsAreReadEvenWhileSelected) {
    // A 32-bit GDI pixel holds red in the high byte, so 0xFF0000 is red here, whereas a TColor of
    // 0x0000FF is red.
    const std::array<uint32_t, 2> pixels{0xFF0000, 0x0000FF};
    const TGDIObject<HBITMAP> color(CreateBitmap(2, 1, 1, 32, pixels.data()));
    const TMemoryDC context(CreateCompatibleDC(nullptr));
    // GetDIBits asks for a bitmap that is not selected into a context, which makes this the hard
    // case. The context is declared after the bitmap and so goes first at the end.
    SelectObject(context.get(), color.get());
    ExpectSameAsFile(Add(color.get()), PictureOf({"RB"}));

    // CreateBitmap expects rows of whole 16-bit words, so eight pixels need two bytes. The
    // imported row is just the first of them.
    const TGDIObject<HBITMAP> monochrome(CreateBitmap(8, 1, 1, 1, Hex("F000").data()));
    const TPDFImageRes& image = Add(monochrome.get());
    EXPECT_EQ(std::tie(image.Data, image.Palette), std::tuple(Hex("F0"), Hex("000000 FFFFFF")));
}

TEST_F(Handles, ABitmapIsDeletedUnlessItIsToBeReleased) {
    HBITMAP bitmap = SectionOf(PictureOf({"R"}));
    Add(bitmap);
    EXPECT_EQ(GetObjectType(bitmap), DWORD{OBJ_BITMAP});
    // The flag works against its name: with the default the bitmap survived the first Add, and
    // with false the second Add deletes it.
    Engine.ReleaseBMPHandle = false;
    Add(bitmap);
    EXPECT_EQ(GetObjectType(bitmap), 0U);
}

TEST_F(Handles, PackedBitmapsAreDecodedAndAlwaysFreed) {
    for (const TPixelFormat format : {pf1bit, pf8bit, pf16bit, pf32bit}) {
        const TBitmap picture = TestPicture(format, 13, 5);
        // Add takes over the block, so release gives up ownership here; a handle that still freed
        // it would free it twice. GlobalFlags reports an invalid handle once the block is gone.
        HGLOBAL block = CopyToGlobal(EncodePackedDIB(picture)).release();
        ExpectSameAsFile(Add(block), picture);
        EXPECT_EQ(GlobalFlags(block), UINT{GMEM_INVALID_HANDLE});
    }

    const TBytes whiteFirst = EncodePackedDIB(TBitmap(pf1bit, 8, 40, {clWhite, clBlack}));
    const TPDFImageRes& image = Add(CopyToGlobal(whiteFirst).release());
    EXPECT_EQ(std::tie(image.Data, image.Palette), std::tuple(TBytes(40), Hex("000000 FFFFFF")));

    // 40 bytes of header and 8 of palette leave 12 bytes for pixels, three of the 40 rows. The
    // block must be freed although the import throws.
    HGLOBAL cutShort = CopyToGlobal(TByteSpan(whiteFirst).first(60)).release();
    EXPECT_EQ(ErrorOf([&] { Add(cutShort); }), "Bitmap image is not valid");
    EXPECT_EQ(GlobalFlags(cutShort), UINT{GMEM_INVALID_HANDLE});

    // Neither can be locked.
    HGLOBAL empty = GlobalAlloc(GMEM_MOVEABLE, 0);
    HGLOBAL discarded = GlobalDiscard(GlobalAlloc(GMEM_MOVEABLE | GMEM_DISCARDABLE, 64));
    for (HGLOBAL block : {empty, discarded}) {
        // Shows that the handle is still valid before the import, as otherwise the check after it
        // would prove nothing.
        ASSERT_NE(GlobalFlags(block), UINT{GMEM_INVALID_HANDLE});
        EXPECT_EQ(ErrorOf([&] { Add(block); }), "File is not a supported image format");
        EXPECT_EQ(GlobalFlags(block), UINT{GMEM_INVALID_HANDLE});
    }
}

TEST_F(Handles, OfOtherThingsAddNothing) {
    // Zero is no error and adds no resource, while the other handles below raise one. The brush is
    // a real GDI object of the wrong kind.
    EXPECT_EQ(Engine.AddImageBMPHandle(0), 0);
    const TGDIObject<HBRUSH> brush(CreateSolidBrush(0));
    for (const intptr_t handle :
         {intptr_t{1}, intptr_t{-1}, intptr_t{0x7FFF0004}, reinterpret_cast<intptr_t>(brush.get())})
        EXPECT_EQ(ErrorOf([&] { Engine.AddImageBMPHandle(handle); }), "File is not a supported image format") << handle;
    EXPECT_EQ(Engine.Resources.Count(), 0);
}

} // namespace
} // namespace folvanex
