/*
 * Compares WBMP reading and writing with ImageMagick and Netpbm.
 */
#include "imaging/WBMPImage_7.h"
#include "tests/support/posix/PDFTools.h"

namespace folvanex {
namespace {

TEST(WBMPFiles, AgreeWithOtherProgramsBothWays) {
    // One bit, a full byte, and 131, which needs a two-byte number and leaves 3 bits in the last
    // byte of a row.
    for (const int width : {1, 8, 131}) {
        TBitmap picture = TestPicture(pf1bit, width, 19, {clWhite, clBlack});
        EXPECT_TRUE(SamePixels(PixelsInPDF(Convert(ToPPM(picture), "convert in wbmp:out")), picture));
        TWBMPImage image;
        image.Assign(&picture);
        EXPECT_TRUE(SamePixels(FromPPM(Convert(Save(image), "wbmptopbm in | ppmtoppm >out")), picture));
    }
}

} // namespace
} // namespace folvanex
