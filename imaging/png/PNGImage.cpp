/*
 * Ties the PNG image class to the decoder and encoder, keeping its bitmap and PNG details in step.
 */
#include "imaging/twPNGImage_7.h"

#include "imaging/png/PNGDecoder.h"
#include "imaging/png/PNGEncoder.h"

namespace folvanex {

void TtwPNGImage::Assign(TPersistent* source) {
    auto* png = dynamic_cast<TtwPNGImage*>(source);
    if (!png)
        return TSizedBitmapGraphic::Assign(source);
    if (png == this)
        return;
    Bitmap.Assign(&png->Bitmap);
    Info = png->Info;
    // The header returns to its defaults until the next load or save sets it.
    Info.Header = {};
}

void TtwPNGImage::TakeBitmap(const TBMPImage& bitmap) {
    Bitmap = bitmap;
    ResetHeader();
}

void TtwPNGImage::LoadFromStream(TStream& stream) {
    // The file's image data point into these bytes, which must outlive the decoding.
    const TStreamContents contents(stream);
    TPNGFile file = ReadPNGChunks(contents.Bytes());
    Bitmap = TBMPImage(DecodePNGPixels(file));
    Info = file.Info;
}

void TtwPNGImage::SaveToStream(TStream& stream) {
    stream.Write(EncodePNG(Bitmap, Info));
}

} // namespace folvanex
