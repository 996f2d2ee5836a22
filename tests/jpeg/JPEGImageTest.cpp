/*
 * Exercises the JPEG image class by itself: decoding and encoding with its options, damaged or
 * overstated data, progress and aborting, and hand-over by assignment, stream, clipboard and
 * canvas. The image holds JPEG data, a decoded bitmap or both, and much of this checks that a
 * change to one drops or remakes the other at the right moment. THurriedClock replaces the global
 * clock so that progress reports do not depend on real speed.
 */
#include "platform/Canvas.h"
#include "platform/Clock.h"
#include "platform/Picture.h"
#include "platform/Screen.h"
#include "tests/jpeg/JPEGFiles.h"

namespace folvanex {
namespace {

TBitmap DecodeWith(TByteSpan file, const TJPEGOptions& options, const TPalette& palette = {}) {
    TJPEGImageExtra jpeg;
    jpeg.Options = options;
    Load(jpeg, file);
    // The palette is set on the loaded image but before decoding, so that the bitmap is made with
    // it.
    jpeg.SetPalette(palette);
    return jpeg.DecodeBitmap();
}

/// Progressive grey data whose header claims a square of `side` pixels, with `scans` empty scans more.
TBytes Overstated(uint16_t side, int scans) {
    // Added scans go in front of the last two bytes, the end marker, so the file still ends
    // properly. The frame header is changed last and the coded data stay those of 8 by 8 pixels,
    // which keeps the file tiny whatever it claims.
    TBytes file = Encode(SmoothPicture(8, 8), {.Grayscale = true, .Progressive = true});
    for (int i = 0; i < scans; ++i)
        file = Spliced(file, file.size() - 2, 0, Hex("FFDA 0008 01 0100 01 3F 10"));
    return Squared(file, 0xC2, side);
}

/// While it lives, a quarter of a second passes between any two looks at the clock.
class THurriedClock : public TClock {
public:
    THurriedClock() { OverrideClock(this); }
    ~THurriedClock() override { OverrideClock(nullptr); }

    // Each call moves the time on before returning it, so two calls make up the half second
    // between reports. The object has to outlive the decoding that uses it.
    std::chrono::milliseconds Ticks() override { return Now += std::chrono::milliseconds(250); }

private:
    std::chrono::milliseconds Now{};
};

TEST(JPEGImage, DecodesWhatItEncodes) {
    for (const bool progressive : {false, true}) {
        TJPEGImageExtra jpeg;
        // Neither 45 nor 31 is a multiple of 8, so the blocks at the right and bottom edges are
        // partly filled.
        Load(jpeg, Encode(SmoothPicture(45, 31), {.Progressive = progressive}));
        EXPECT_EQ(jpeg.Options.Progressive, progressive);
        EXPECT_EQ(jpeg.SourceColorSpace, TJPEGColorSpace::YCbCr);
        EXPECT_TRUE(SamePixels(jpeg.DecodeBitmap(), SmoothPicture(45, 31), 6));
    }
    const TBitmap indexed(pf4bit, 1, 1, {MakeColor(200, 100, 0)});
    EXPECT_TRUE(SamePixels(Decode<TJPEGImageExtra>(Encode(indexed)), indexed, 2));
}

TEST(JPEGImage, GreyIsTheMeanOfTheComponentsAndDecodesTo236Levels) {
    TBitmap red = PictureOf({"R"});
    TJPEGImageExtra jpeg;
    jpeg.Assign(&red);
    jpeg.SetGrayscale(true);
    const TBitmap decoded = Decode<TJPEGImageExtra>(Save(jpeg));
    // (255 + 0 + 0) / 3 = 85, where the usual luminance weights would give 76.
    EXPECT_EQ(jpeg.DecodeBitmap().GetRowColors(0)[0], MakeGray(85));
    EXPECT_TRUE(SamePixels(decoded, jpeg.DecodeBitmap(), 1));
    ASSERT_EQ(decoded.GetPixelFormat(), pf8bit);
    // Entries 0 to 235 run up to white and the rest are black. With fewer than 256 levels a grey
    // can be off by one, hence the tolerance above.
    EXPECT_EQ(decoded.Colors()[235], clWhite);
    EXPECT_EQ(decoded.Colors()[236], clBlack);
}

TEST(JPEGImage, EveryCombinationOfOptionsEndsInTheSamePicture) {
    const TBytes file = Encode(SmoothPicture(), {.Progressive = true});
    // The four bits stand for greyscale, 8-bit output, fast decoding and a given palette; 5, for
    // example, is greyscale decoded fast. A greyscale or 8-bit choice makes the bitmap 8-bit,
    // while a palette alone leaves it at 24 bits.
    for (int bits = 0; bits < 16; ++bits) {
        TJPEGOptions options{
            .Grayscale = (bits & 1) != 0, .EightBitOutput = (bits & 2) != 0, .FastDecode = (bits & 4) != 0};
        const TPalette palette = (bits & 8) != 0 ? HalftonePalette() : TPalette();
        const TBitmap direct = DecodeWith(file, options, palette);
        EXPECT_EQ(direct.GetPixelFormat(), options.Grayscale || options.EightBitOutput ? pf8bit : pf24bit) << bits;
        // The tolerance is wide because a reduced palette can lie far from the true colour.
        // Incremental display, in contrast, has to give the same pixels as decoding in one go.
        EXPECT_TRUE(SamePixels(direct, DecodeWith(file, {.Grayscale = options.Grayscale}), 85)) << bits;
        options.IncrementalDisplay = true;
        EXPECT_TRUE(SamePixels(DecodeWith(file, options, palette), direct)) << bits;
    }
}

TEST(JPEGImage, ScalesWithoutDecodingFirst) {
    TJPEGImageExtra jpeg;
    jpeg.Options.ScaleShift = 1;
    EXPECT_EQ(jpeg.GetWidth(), 0);
    Load(jpeg, Encode(SmoothPicture(101, 51)));
    // Sizes are divided by 2 to the power of ScaleShift and rounded up: 101 / 2 gives 51 and 51 /
    // 2 gives 26. With a shift of 3 they become 13 and 7, and the new shift applies without
    // loading again.
    EXPECT_EQ(jpeg.GetWidth(), 51);
    EXPECT_EQ(jpeg.GetHeight(), 26);
    jpeg.Options.ScaleShift = 3;
    EXPECT_TRUE(SamePixels(jpeg.DecodeBitmap(), SmoothPicture(13, 7), 20));
}

TEST(JPEGImage, ABrokenHeaderIsAnErrorButABrokenScanIsNot) {
    const TBytes file = Encode();
    // Cut in front of this marker, the file has no scan and is an error. Cut 20 bytes after its
    // start, 14 of them scan header, it keeps 6 bytes of coded data and still decodes to the full
    // height.
    const size_t scan = FindMarker(file, 0xDA);
    for (const TBytes& broken : {Hex("FFD8"), Hex("00112233"), ToBytes(TByteSpan(file).first(scan))})
        EXPECT_TRUE(ErrorOf<EJPEG>([&] { Decode<TJPEGImageExtra>(broken); }).starts_with("JPEG error #"));
    EXPECT_EQ(Decode<TJPEGImageExtra>(TByteSpan(file).first(scan + 20)).GetHeight(), 32);
}

TEST(JPEGImage, AFailureLeavesNothingThatLooksLikeAResult) {
    const TBytes file = Encode();
    TJPEGImageExtra jpeg;
    // Renaming the quantisation table to a comment leaves a header that loads but data that cannot
    // be decoded.
    Load(jpeg, Spliced(file, FindMarker(file, 0xDB) + 1, 1, Hex("FE")));
    // One pixel more than the 65500 that libjpeg accepts.
    TBitmap tooWide(pf24bit, 65501, 1);
    TJPEGImageExtra encoder;
    encoder.Assign(&tooWide);
    // The second attempt must fail like the first. A half-made bitmap or stream kept from the
    // first would be returned as if it were finished.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_THROW(jpeg.DecodeBitmap(), EJPEG);
        EXPECT_THROW(encoder.EnsureJPEGData(), EJPEG);
    }
}

TEST(JPEGImage, ATinyFileCannotClaimAllMemoryOrTime) {
    // The claimed size alone would need over 4 GB for a grey bitmap of 65000 by 65000 pixels, so
    // it has to be refused before anything is allocated.
    EXPECT_THROW(Decode<TJPEGImageExtra>(Overstated(65000, 0)), EOutOfMemory);
    // The bitmap alone would be within the limit.
    EXPECT_THROW(Decode<TJPEGImageExtra>(Overstated(30000, 0)), EOutOfMemory);
    // A thousand scans are accepted for 100 by 100 pixels but not for 2000 by 2000, which would
    // mean 400 times the work from a file of nearly the same length.
    EXPECT_EQ(Decode<TJPEGImageExtra>(Overstated(100, 1000)).GetWidth(), 100);
    EXPECT_THROW(Decode<TJPEGImageExtra>(Overstated(2000, 1000)), EJPEG);
}

TEST(JPEGImage, ReportsProgressTwiceASecond) {
    const THurriedClock clock;
    TJPEGImageExtra jpeg;
    Load(jpeg, Encode(SmoothPicture(8, 10)));
    std::vector<int> percents;
    std::vector<TRect> rects;
    jpeg.OnProgress = [&](const TProgress& progress) {
        percents.push_back(progress.Percent);
        rects.push_back(progress.Rect);
    };
    jpeg.DecodeBitmap();
    // Ten rows at one look at the clock each give a report every second row, or every 20 percent.
    // A report's rectangle covers what was added since the one before: rows 2 and 3 at 40 percent.
    ASSERT_EQ(percents, (std::vector{0, 20, 40, 60, 80, 100}));
    EXPECT_EQ(rects[2], (TRect{0, 2, 8, 4}));
}

TEST(JPEGImage, AbortingKeepsTheDecodedRowsAndDropsEncodedData) {
    const THurriedClock clock;
    TJPEGImageExtra jpeg;
    Load(jpeg, Encode());
    jpeg.OnProgress = [](const TProgress& progress) {
        if (progress.Percent >= 50)
            throw EAbort();
    };
    // EAbort does not leave DecodeBitmap. The rows decoded by then stay, and the last row is still
    // black. An aborted compression, however, leaves no stream, because part of a JPEG file is of
    // no use.
    EXPECT_NE(jpeg.DecodeBitmap().GetRowColors(0)[0], clBlack);
    EXPECT_EQ(jpeg.DecodeBitmap().GetRowColors(31)[0], clBlack);
    jpeg.CompressBitmap();
    EXPECT_EQ(jpeg.GetJPEGStream(), nullptr);
}

TEST(JPEGImage, TheResolutionSurvivesEveryHandOver) {
    TBMPImage source(SmoothPicture());
    // JPEG stores whole dpi here: 3779 pixels per metre become 96 dpi, which converts back to
    // 3780. 11811 is 300 dpi and comes back unchanged.
    source.SetXPelsPerMeter(3779);
    source.SetYPelsPerMeter(11811);
    TJPEGImageExtra first;
    first.Assign(&source);
    TJPEGImageExtra second;
    second.Assign(&first);
    second.EnsureJPEGData();
    // Encodes a second time, now that the image has JPEG data as well, to show that the density is
    // kept then too.
    second.CompressBitmap();

    TJPEGImageExtra loaded;
    Load(loaded, second.GetJPEGStream()->Bytes());
    TBMPImage dest;
    dest.Assign(&loaded);
    EXPECT_EQ(loaded.GetXDensity(), 96);
    EXPECT_EQ(dest.GetXPelsPerMeter(), 3780);
    EXPECT_EQ(dest.GetYPelsPerMeter(), 11811);
}

TEST(JPEGImage, AssigningReplacesThePictureAndSharesTheData) {
    TJPEGImageExtra source;
    TJPEGImageExtra dest;
    EXPECT_TRUE(dest.GetEmpty());
    EXPECT_FALSE(dest.Equals(source));
    Load(source, Encode());
    Load(dest, Encode(SmoothPicture(5, 5)));
    dest.DecodeBitmap();
    EXPECT_FALSE(dest.Equals(source));

    dest.Assign(&source);
    // The same stream object serves both images, so nothing may change it in place. Compressing
    // dest again at quality 10 has to give dest a stream of its own, which the unchanged bytes of
    // source confirm below.
    EXPECT_EQ(dest.GetJPEGStream(), source.GetJPEGStream());
    EXPECT_TRUE(SamePixels(dest.DecodeBitmap(), source.DecodeBitmap()));
    dest.Options.Quality = 10;
    dest.CompressBitmap();
    EXPECT_EQ(Save(source), Encode());

    TPicture other;
    EXPECT_THROW(source.AssignTo(other), EConvertError);
    EXPECT_EQ(ErrorOf([&] { source.SetWidth(1); }), "Cannot change the size of a JPEG image");
}

TEST(JPEGImage, ItsStoredFormKnowsItsOwnEnd) {
    TJPEGImageExtra source;
    Load(source, Encode());
    TMemoryStream stream;
    source.WriteData(stream);
    // Bytes behind the image must be left for the next reader. The second ReadData begins at them
    // and fails, and the image is then empty instead of keeping its earlier picture.
    stream.Write(Hex("FF000000 00"));
    stream.SetPosition(0);
    TJPEGImageExtra read;
    read.ReadData(stream);
    EXPECT_TRUE(read.Equals(source));
    EXPECT_THROW(read.ReadData(stream), EReadError);
    EXPECT_TRUE(read.GetEmpty());
}

TEST(JPEGImage, DrawsAndPassesThroughTheClipboard) {
    TJPEGImageExtra jpeg;
    Load(jpeg, Encode());
    TBitmap target(pf24bit, 48, 32);
    TBitmapCanvas(target).Draw(0, 0, jpeg);
    EXPECT_TRUE(SamePixels(target, jpeg.DecodeBitmap()));

    TClipboardItem item;
    jpeg.SaveToClipboardFormat(item);
    TJPEGImageExtra pasted;
    Load(pasted, Encode(SmoothPicture(5, 5)));
    pasted.LoadFromClipboardFormat(item);
    // What arrives is the decoded picture encoded anew, and it replaces the 5 by 5 picture that
    // was loaded before.
    EXPECT_EQ(Save(pasted), Encode(target));
}

TEST(JPEGImage, APaletteScreenReducesTheColours) {
    // An 8-bit screen makes the image decode to 8 bits without being asked to. The depth is
    // restored when this object goes out of scope.
    const TScopedScreenDepth screen(8);
    TJPEGImageExtra jpeg;
    Load(jpeg, Encode());
    EXPECT_TRUE(jpeg.GetPalette().empty());
    EXPECT_EQ(jpeg.DecodeBitmap().GetPixelFormat(), pf8bit);
    EXPECT_TRUE(SamePixels(jpeg.DecodeBitmap(), SmoothPicture(), 16));

    // The bitmap decoded above has other colours, so setting a palette must drop it and decode
    // again.
    jpeg.SetPalette(HalftonePalette());
    EXPECT_EQ(jpeg.DecodeBitmap().Colors(), HalftonePalette());

    TJPEGImageExtra trueColor;
    trueColor.Options.EightBitOutput = false;
    EXPECT_EQ(trueColor.GetPalette(), HalftonePalette());
    trueColor.Assign(&jpeg.DecodeBitmap());
    // This image came from a bitmap and has no JPEG data yet. Dropping the bitmap for the new
    // palette would lose the picture.
    trueColor.SetPalette(StockPalette());
    EXPECT_FALSE(trueColor.GetEmpty());
}

TEST(JPEGImage, IsRegisteredForBothExtensions) {
    for (const char* extension : {"jpg", "jpeg"})
        EXPECT_EQ(TPicture::FindFileFormat(extension).Class, NewGraphic<TJPEGImageExtra>);
}

} // namespace
} // namespace folvanex
