#include "tests/tiff/TIFFFile.h"

namespace folvanex {
namespace {

TBytes Group4Of(TBitmap picture) {
    picture.SetPixelFormat(pf1bit);
    TTIFImage tiff;
    tiff.Compression = TTIFFCompression::Group4;
    tiff.Assign(&picture);
    return tiff.GetDataStream().TakeBytes();
}

TEST(Group4, ChoosesItsCodes) {
    TBitmap white;
    white.SetSize(1728, 2);
    EXPECT_EQ(Group4Of(white), Hex("C0 04 00 40"));
    EXPECT_EQ(Group4Of(PictureOf({"KKKKKKKK"})), Hex("26 A2 80 08 00 80"));
    // Black that reaches the end under a white row is coded as a run, although a vertical mode would be shorter.
    EXPECT_EQ(Group4Of(PictureOf({"WWWWWWWK"})), Hex("45 1A 80 08 00 80"));
}

TEST(TIFFWriting, EveryKindComesBackInEveryCoding) {
    using enum TTIFFCompression;
    for (const TBitmap& picture : PicturesOfEveryKind()) {
        for (const TTIFFCompression compression : {None, Group4, PackBits, LZW})
            EXPECT_TRUE(SamePixels(Decode<TTIFImage>(TIFFOf(picture, compression)), picture));
    }
}

TEST(TIFFWriting, KeepsTheMetadataThatItCanStore) {
    TBitmap picture = PictureOf({"R"});
    TTIFImage source;
    source.Assign(&picture);
    source.XDpi = 300;
    source.FileInfo.HasData = true;
    source.FileInfo.Caption = "A caption";
    const std::pair<const char*, const char*> values[] = {
        {"Make", "ABC"}, {"Model", "A longer name"}, {"DateTime", "2024"}, {"FNumber", "28/10"}, {"Orientation", "up"}};
    for (const auto& [name, value] : values)
        source.Exif.Values.Add(name, value);

    TTIFImage loaded;
    Load(loaded, Save(source));
    EXPECT_EQ(std::tie(loaded.XDpi, loaded.YDpi, loaded.FileInfo.Caption), std::tuple(300, 0, "A caption"));
    for (const auto& [name, value] : values)
        EXPECT_EQ(loaded.Exif.Values.GetValue(name), std::string_view(name) == "Orientation" ? "" : value);

    Load(loaded, TTIFFFile(8, 1, "00").Long(33723, {0x1C027800, 0x03414243}).Bytes());
    EXPECT_EQ(loaded.FileInfo.Caption, "ABC");
    Load(loaded, TTIFFFile(8, 1, "00").Coded(7).Bytes());
    EXPECT_FALSE(loaded.FileInfo.HasData);
    EXPECT_EQ(ErrorOf([&] { Save(loaded); }), "Unknown or unsupported Compression method");
}

} // namespace
} // namespace folvanex
