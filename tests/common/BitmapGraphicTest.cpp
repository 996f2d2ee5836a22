#include "imaging/PCXImage_7.h"
#include "imaging/PSDImage_7.h"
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
    image.Assign(&image);
    image.Assign(&other);
    EXPECT_TRUE(SamePixels(Decode<Image>(Save(image)), bitmap));
    EXPECT_THROW(image.AssignTo(other), EConvertError);

    TBitmapCanvas canvas(bitmap);
    TClipboardItem item;
    EXPECT_EQ(ErrorOf([&] { image.Draw(canvas, {}); }), drawError);
    EXPECT_EQ(ErrorOf([&] { image.LoadFromClipboardFormat(item); }), clipboardError);
    EXPECT_EQ(ErrorOf([&] { image.SaveToClipboardFormat(item); }), clipboardError);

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

} // namespace
} // namespace folvanex
