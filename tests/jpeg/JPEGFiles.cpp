/*
 * Makes the pictures and JPEG bytes that the JPEG tests share, and damages them on purpose. Encode
 * produces a valid file, FindMarker locates a segment in it, and Spliced and Squared return
 * altered copies, leaving their input as it was.
 */
#include "tests/jpeg/JPEGFiles.h"

namespace folvanex {

TBitmap SmoothPicture(int width, int height) {
    TBitmap picture(pf24bit, width, height);
    for (int y = 0; y < height; ++y) {
        std::vector<TColor> row(width);
        for (int x = 0; x < width; ++x)
            row[x] = MakeColor(static_cast<uint8_t>(250 - 90 * x / width), static_cast<uint8_t>(90 * y / height), 60);
        picture.SetRowColors(y, 0, row);
    }
    return picture;
}

TBytes Encode(TBitmap picture, const TJPEGOptions& options) {
    TJPEGImageExtra jpeg;
    jpeg.Options = options;
    jpeg.Assign(&picture);
    return Save(jpeg);
}

size_t FindMarker(TByteSpan file, uint8_t marker, size_t from) {
    // Gives npos if the marker is absent, and Spliced throws std::out_of_range for such a
    // position.
    return AsText(file).find(AsText(TBytes{0xFF, marker}), from);
}

TBytes Spliced(TByteSpan file, size_t position, size_t count, TByteSpan bytes) {
    return ToBytes(AsBytes(std::string(AsText(file)).replace(position, count, AsText(bytes))));
}

TBytes Squared(TByteSpan file, uint8_t frame, uint16_t side) {
    TByteWriter size(TByteOrder::BigEndian);
    size.WriteWord(side);
    size.WriteWord(side);
    // Marker, length and precision take 5 bytes; height and width follow with two bytes each.
    return Spliced(file, FindMarker(file, frame) + 5, 4, size.Bytes());
}

} // namespace folvanex
