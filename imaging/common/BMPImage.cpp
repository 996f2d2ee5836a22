/*
 * Loads and saves BMP data together with its resolution, and answers questions about a bitmap's
 * palette. The coding itself is left to DecodeBMP and EncodeBMP; the resolution travels beside the
 * pixels in both directions.
 */
#include "imaging/bmpimage_7.h"

#include "platform/DIB.h"
#include "platform/Numbers.h"

#include <algorithm>

namespace folvanex {
namespace {

constexpr double InchesPerMeter = 39.37007874;

} // namespace

void TBMPImage::AssignTo(TPersistent& dest) {
    if (dynamic_cast<TBitmap*>(&dest))
        dest.Assign(this);
    else
        TBitmap::AssignTo(dest);
}

void TBMPImage::LoadFromStream(TStream& stream) {
    stream.SetPosition(0);
    TDecodedDIB decoded = DecodeBMP(TStreamContents(stream).Bytes());
    // If decoding raises, this is not reached and the old picture stays. Assign does not bring the
    // resolution along, so it is set separately.
    Assign(&decoded.Bitmap);
    XPelsPerMeter = decoded.Resolution.X;
    YPelsPerMeter = decoded.Resolution.Y;
}

void TBMPImage::SaveToStream(TStream& stream) {
    stream.Write(EncodeBMP(*this, {XPelsPerMeter, YPelsPerMeter}));
    if (GetPixelFormat() != pf24bit)
        stream.SetPosition(0);
}

bool TBMPImage::IsGrayPalette() const {
    return folvanex::IsGrayPalette(*this);
}

bool IsGrayPalette(const TBitmap& bitmap) {
    // An empty palette would pass all_of, hence the separate test.
    return !bitmap.Colors().empty() && std::ranges::all_of(bitmap.Colors(), IsGray);
}

bool IsBilevelBitmap(const TBitmap& bitmap) {
    return bitmap.Colors() == TPalette{clBlack, clWhite} || bitmap.Colors() == TPalette{clWhite, clBlack};
}

int32_t DpiToPelsPerMeter(double dpi) {
    // 96 dpi is 3779.53 pixels per metre, rounded to 3780; PelsPerMeterToDpi turns that back into
    // 96.
    return Round(dpi * InchesPerMeter);
}

int32_t PelsPerMeterToDpi(double pelsPerMeter) {
    return Round(pelsPerMeter / InchesPerMeter);
}

} // namespace folvanex
