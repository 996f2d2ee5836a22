/*
 * Imports images from a file or from memory, and reports their number and size. Both ways of
 * adding end in AddImageFromStream, with this object passed as the import settings.
 */
#include "engine/Folvane.h"

#include "engine/images/ImageImport.h"
#include "platform/CodePage.h"
#include "platform/File.h"

namespace folvanex {

int TFolvane::AddImageFile(std::u16string_view fileName) {
    if (!FileExists(fileName))
        throw EPDFError("File not found");
    TFileStream file(fileName, TFileMode::Read);
    return AddImageFromStream(file);
}

int TFolvane::AddImageBytes(TByteSpan imageData) {
    TSpanStream stream(imageData);
    return AddImageFromStream(stream);
}

int TFolvane::AddImageFromStream(TStream& stream) {
    // The import finishes before AddResource runs, so a picture that fails to load adds no
    // resource.
    return AddResource(ImportImage(stream, *this));
}

int TFolvane::GetImageCount(std::u16string_view fileName) {
    if (!FileExists(fileName))
        throw EPDFError("File not found: " + ToUTF8(fileName));
    TFileStream file(fileName, TFileMode::Read);
    return CountImages(file);
}

double TFolvane::GetImageWidth(int resource) const {
    const auto* image = GetResourceAs<TPDFImageRes>(resource);
    // 300 pixels at 150 dpi give 300 * 72 / 150 = 144 points. The division relies on the import
    // having replaced a resolution of 0.
    return image ? PointsToUnits(image->Width * 72.0 / image->XDpi) : 0;
}

double TFolvane::GetImageHeight(int resource) const {
    const auto* image = GetResourceAs<TPDFImageRes>(resource);
    return image ? PointsToUnits(image->Height * 72.0 / image->YDpi) : 0;
}

} // namespace folvanex
