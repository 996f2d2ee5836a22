/*
 * Checks how image classes built on a bitmap treat assignments, unsupported operations and
 * pictures without pixels. CheckAssignmentsAndRefusals runs the same steps for a class given as a
 * parameter, and takes the error texts as arguments because they differ between classes. SaveError
 * reduces a save to one string, so that one comparison covers both the message and the empty
 * stream.
 */
#include "imaging/PCXImage_7.h"
#include "imaging/PSDImage_7.h"
#include "imaging/TIFImage_7.h"
#include "imaging/WBMPImage_7.h"
#include "imaging/twPNGImage_7.h"
#include "platform/Canvas.h"
#include "platform/Picture.h"
#include "tests/support/Support.h"

namespace folvanex {
namespace {

template <class Image>
void CheckAssignmentsAndRefusals(const std::string& drawError, const std::string& clipboardError) {
    TBitmap bitmap = PictureOf({"KW", "WW"});
    TPicture other;
    Image image;
    SCOPED_TRACE(image.ClassName());
    image.Assign(&bitmap);
    // Neither an assignment to itself nor one from an empty TPicture may change the pixels, which
    // the round trip through a file then shows.
    image.Assign(&image);
    image.Assign(&other);
    EXPECT_TRUE(SamePixels(Decode<Image>(Save(image)), bitmap));
    EXPECT_THROW(image.AssignTo(other), EConvertError);

    TBitmapCanvas canvas(bitmap);
    TClipboardItem item;
    EXPECT_EQ(ErrorOf([&] { image.Draw(canvas, {}); }), drawError);
    EXPECT_EQ(ErrorOf([&] { image.LoadFromClipboardFormat(item); }), clipboardError);
    EXPECT_EQ(ErrorOf([&] { image.SaveToClipboardFormat(item); }), clipboardError);

    // Comes last, since it empties the image that the steps above need.
    image.Assign(nullptr);
    EXPECT_TRUE(image.GetBitmap().GetEmpty());
}

TEST(BitmapGraphics, TakeOnlyBitmapsAndNeitherDrawNorUseTheClipboard) {
    CheckAssignmentsAndRefusals<TtwPNGImage>("Function not supported", "Clipboard functions not supported");
    CheckAssignmentsAndRefusals<TPCXImage>("Function not supported", "Clipboard functions not supported");
    CheckAssignmentsAndRefusals<TWBMPImage>("Function not supported.", "Clipboard functions not supported.");
    CheckAssignmentsAndRefusals<TPSDImage>("Abstract Error", "Clipboard functions not supported");
    EXPECT_THROW(TPSDImage().GetWidth(), EAbstractError);
}

/// The message, if saving raises and writes nothing.
std::string SaveError(TGraphic& image) {
    TMemoryStream stream;
    const std::string error = ErrorOf([&] { image.SaveToStream(stream); });
    // An error raised after some output gives "wrote N bytes" in place of its message, so the
    // comparison with the expected text fails.
    return stream.GetSize() == 0 ? error : "wrote " + std::to_string(stream.GetSize()) + " bytes";
}

TEST(Writers, RefuseAPictureWithoutPixels) {
    // Each picture starts with pixels and then loses one dimension only: this one ends as 2 by 0,
    // the next as 0 by 2.
    TBitmap noRows = PictureOf({"KW"});
    noRows.SetHeight(0);
    TBitmap noColumns = PictureOf({"K", "W"});
    noColumns.SetWidth(0);
    // Null leaves each picture as it was created.
    for (TBitmap* bitmap : {static_cast<TBitmap*>(nullptr), &noRows, &noColumns}) {
        // Tells the three rounds apart: -1 for null, 2 for noRows and 0 for noColumns.
        SCOPED_TRACE(bitmap ? bitmap->GetWidth() : -1);
        TtwPNGImage png;
        TWBMPImage wbmp;
        TPCXImage pcx;
        TPSDImage psd;
        TTIFImage tiff;
        const std::pair<TGraphic*, const char*> cases[] = {{&png, "PNG file not saved"},
                                                           {&wbmp, "WBMP file not saved."},
                                                           {&pcx, "PCX file not saved"},
                                                           {&psd, "PSD file not saved"},
                                                           {&tiff, "TIFF file not saved"}};
        for (const auto& [image, error] : cases) {
            if (bitmap)
                image->Assign(bitmap);
            EXPECT_EQ(SaveError(*image), error) << image->ClassName();
        }
    }
}

} // namespace
} // namespace folvanex
