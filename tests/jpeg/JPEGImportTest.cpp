#include "tests/jpeg/JPEGFiles.h"
#include "tests/support/Documents.h"

namespace folvanex {
namespace {

TEST(JPEGImport, PassesDataThroughIfTheirSettingOrTheSourceSwitchSaysSo) {
    const struct {
        bool IsGray;
        bool UseSource;
        TxCompressFormat RGB, Gray;
        bool Passes;
    } cases[] = {
        {false, true, cfZIP, cfZIP, true},  {true, true, cfZIP, cfZIP, true},     {false, false, cfJPEG, cfZIP, true},
        {true, false, cfZIP, cfJPEG, true}, {false, false, cfZIP, cfJPEG, false}, {true, false, cfJPEG, cfZIP, false},
    };
    for (const auto& test : cases) {
        TFolvane engine;
        engine.UseSourceCompression = test.UseSource;
        engine.SetCompressionRGB(test.RGB);
        engine.SetCompressionGray(test.Gray);
        const TBytes file = Encode(SmoothPicture(), {.Quality = 60, .Grayscale = test.IsGray, .Progressive = true});
        const TPDFImageRes& image = Import(engine, file);
        EXPECT_EQ(image.Filter, test.Passes ? cfJPEG : cfZIP) << &test - cases;
        EXPECT_EQ(image.Data == file, test.Passes) << &test - cases;
        EXPECT_EQ(test.Passes ? image.Gray : image.Indexed, test.IsGray) << &test - cases;
    }
}

TEST(JPEGImport, TakesSizeAndResolutionFromTheHeader) {
    TFolvane engine;
    EXPECT_EQ(Import(engine, Encode()).YDpi, 72U);
    const TPDFImageRes& image = Import(engine, Spliced(Encode(), 13, 5, Hex("01 0096 0000")));
    EXPECT_EQ((std::vector{image.Width, image.Height, image.XDpi, image.YDpi}),
              (std::vector<uint32_t>{48, 32, 150, 150}));
}

TEST(JPEGImport, RefusesDataThatNoReaderCouldShow) {
    const TBytes file = Encode();
    const size_t frame = FindMarker(file, 0xC0);
    const std::pair<const char*, TBytes> cases[] = {
        {"no image", Hex("FFD8 FFD9")},
        {"12 bits", Spliced(file, frame + 4, 1, Hex("0C"))},
        {"fractional sampling", Spliced(file, frame + 11, 4, Hex("31 00 02 21"))},
        {"too many blocks in a unit", Spliced(file, frame + 11, 1, Hex("44"))},
        {"no quantisation table", Spliced(file, frame + 12, 1, Hex("FF"))},
    };
    for (const auto& [name, data] : cases)
        EXPECT_TRUE(ImportError(data).starts_with("JPEG error #")) << name;
}

TEST(JPEGImport, TheEncoderWritesBaselineDataOfQuality90) {
    TFolvane engine;
    engine.SetCompressionRGB(cfJPEG);
    engine.SetCompressionGray(cfJPEG);
    for (TBitmap picture : {SmoothPicture(), TestPicture(pf4bit, 9, 9, GrayRamp(16))}) {
        const TPDFImageRes& image = Import(engine, Save(picture));
        EXPECT_EQ(image.Gray, IsGrayPalette(picture));
        EXPECT_EQ(image.Data, Encode(picture, {.Quality = 90, .Grayscale = image.Gray}));
    }
}

} // namespace
} // namespace folvanex
