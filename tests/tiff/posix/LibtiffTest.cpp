/*
 * Checks the TIFF reader and writer against outside programs such as libtiff's tools, ImageMagick,
 * Pillow, PDF readers and exiftool, which are run by shell commands. Two helpers make the input, a
 * bitmap of fax runs and a set of uncompressed files, and the pixel helpers let an outside decoder
 * turn a file into RGB. The tests then go both ways: files from the tools are decoded here or put
 * into a PDF, and files saved here are decoded by the tools.
 */
#include "tests/support/posix/PDFTools.h"
#include "tests/tiff/TIFFFile.h"

namespace folvanex {
namespace {

/// Rows with black and white runs of every length that has a code, between rows of noise and of small steps.
TBitmap EveryRunLength() {
    TBitmap bitmap(pf1bit, 5501, 360);
    const TBitmap noise = TestPicture(pf1bit, 5501, 30, GrayRamp(2));
    for (int y = 0; y < bitmap.GetHeight(); ++y) {
        const int step = y / 3;
        // Rows come in threes that share a step: a run, the same run plus 0 to 3, and a row of
        // ones only, so that the next three start from a plain reference row. Step 103 gives 40 *
        // 64 + 5 = 2565, just past the longest make-up code of 2560, and its second row 2568.
        const int run = y % 3 == 2 ? 0 : (step < 64 ? step : (step - 63) * 64 + step % 7) + y % 3 * (step % 4);
        // Ones, zeros and ones again, the first two equally long while 2 * run fits into 5501.
        // From step 106 on, where run is 2753, the right edge cuts the zeros short.
        for (int x = 0; x < bitmap.GetWidth(); ++x)
            SetPackedPixel(bitmap.WritableScanLine(y), x, 1, x < run || x >= 2 * run);
        if (y >= 330)
            std::ranges::copy(noise.ScanLine(y - 330), bitmap.WritableScanLine(y).begin());
    }
    return bitmap;
}

/// Uncompressed strips from libtiff of each kind that we read.
std::vector<TBytes> FilesOfEveryKind() {
    const TBytes picture = ToPPM(TestPicture(pf24bit, 141, 75));
    std::vector<TBytes> files;
    for (const std::string options :
         {"-monochrome -depth 1", "-colorspace Gray -depth 4", "-colorspace Gray", "-colorspace Gray -alpha opaque",
          "-colors 12 -type Palette", "-colors 200 -type Palette", "-type TrueColor", "-alpha opaque",
          "-colorspace CMYK", "-depth 16"})
        files.push_back(Convert(picture, "convert in " + options + " -compress none tiff:out"));
    files.push_back(Convert(picture, "ppmtopgm in | pamtotiff -miniswhite >out"));
    return files;
}

TBitmap LibtiffPixels(TByteSpan file) {
    // Alpha is dropped, not blended, so that the stored colours are what is compared.
    return FromPPM(Convert(file, "convert tiff:in -alpha off -colorspace sRGB -depth 8 -strip ppm:out"));
}

TBitmap PillowPixels(TByteSpan file) {
    return FromPPM(Convert(
        file, R"(/usr/bin/python3 -c 'from PIL import Image; Image.open("in").convert("RGB").save("out", "PPM")')"));
}

/// What libtiff warns of when it reads the file.
std::string LibtiffWarnings(TByteSpan file) {
    const TTempFolder folder;
    folder.Write("in.tif", file);
    // The order of the redirections matters: stderr goes to the captured output first, and only
    // then is stdout thrown away. With -D the pixel data is decoded too, so warnings about the
    // strips show up as well.
    return RunTool(folder, "tiffinfo -D in.tif 2>&1 >/dev/null");
}

TEST(Libtiff, ItsFilesComeBackFromThePDF) {
    for (const TBytes& file : FilesOfEveryKind()) {
        TTIFImage tiff;
        Load(tiff, file);
        const int bits = tiff.GetPage().BitsPerSample[0];
        // ImageMagick rounds 16-bit colour maps and inks in its own way.
        const int tolerance = tiff.GetPage().PageKind() >= TPageKind::Palette ? 1 : 0;
        // The plain file is held against libtiff here; the recoded ones below are compared only
        // with our own decoding of it. The tolerance depends on the order of TPageKind, as it
        // covers Palette and the kinds after it.
        EXPECT_TRUE(SamePixels(PixelsInPDF(file), LibtiffPixels(file), tolerance));

        // Strips of 7 rows cut the 75 rows into 11, the last with 5 rows, while -r 99 puts them
        // all into one.
        std::vector<std::string> codings{"-B -r 7 -c none", "-f lsb2msb -c none"};
        if (bits != 16)
            codings.insert(codings.end(), {"-c lzw -r 99", "-B -f lsb2msb -c lzw -r 7", "-f lsb2msb -c packbits -r 7"});
        // The 2 asks for horizontal differencing before LZW.
        if (bits == 8)
            codings.emplace_back("-c lzw:2 -r 20");
        for (const std::string& coding : codings) {
            const TBytes recoded = Convert(file, "tiffcp " + coding + " in out");
            EXPECT_TRUE(SamePixels(Decode<TTIFImage>(recoded), Decode<TTIFImage>(file))) << bits << " " << coding;
        }
    }
}

TEST(Libtiff, ItsFaxCodingsComeBackFromThePDF) {
    const TBitmap picture = EveryRunLength();
    // The sense decides whether a stored 0 is white or black; the decoded picture must be the same
    // for both.
    for (const std::string sense : {"-miniswhite", "-minisblack"}) {
        const TBytes plain =
            Convert(ToPPM(picture), "ppmtopgm in | pgmtopbm -threshold | pamtotiff " + sense + " >out");
        // Strips of 50 rows cut the 360 rows into 8, the last with 10, and a Group 4 strip starts
        // afresh from a white reference row. With -r 999 there is a single strip.
        for (const std::string coding : {"g3 -r 50", "g3:fill -f lsb2msb", "g4 -r 50", "g4 -r 999 -f lsb2msb"})
            EXPECT_TRUE(SamePixels(Decode<TTIFImage>(Convert(plain, "tiffcp -c " + coding + " in out")), picture))
                << coding;
        EXPECT_TRUE(SamePixels(PixelsInPDF(Convert(plain, "tiffcp -c g4 -r 999 in out")), picture)) << sense;
    }
}

TEST(Libtiff, AndPDFReadersDecodeOurGroup4) {
    TBitmap picture = EveryRunLength();
    // Makes the set bits black, so that every third row up to the noise is black throughout.
    picture.SetPalette({clWhite, clBlack});
    EXPECT_TRUE(SamePixels(LibtiffPixels(TIFFOf(picture, TTIFFCompression::Group4)), picture));
    for (const TPDFReader reader : {TPDFReader::MuPDF, TPDFReader::Poppler}) {
        TFolvane engine;
        EXPECT_TRUE(SamePixels(PixelsInPDF(engine, Save(picture), reader), picture));
        // Equal pixels would not show which filter was used; a K of -1 is Group 4.
        EXPECT_NE(PDFOf(engine).find("/Filter /CCITTFaxDecode\r/DecodeParms \r<<\r/K -1 /Columns 5501>>\r"),
                  std::string::npos);
    }
}

TEST(Libtiff, ReadsWhatWeWrite) {
    using enum TTIFFCompression;
    for (const TBitmap& picture : PicturesOfEveryKind()) {
        for (const TTIFFCompression compression : {Group4, PackBits})
            EXPECT_TRUE(SamePixels(LibtiffPixels(TIFFOf(picture, compression)), picture));
    }
    for (const TBytes& file : FilesOfEveryKind()) {
        TTIFImage tiff;
        // This load only tells the sample depth. The next one replaces it with a big-endian file
        // in strips of 7 rows, so that what is saved comes from another layout than that of file.
        Load(tiff, file);
        const std::string coding = tiff.GetPage().BitsPerSample[0] == 8 ? "lzw:2" : "none";
        Load(tiff, Convert(file, "tiffcp -B -r 7 -c " + coding + " in out"));
        const TBytes saved = Save(tiff);
        EXPECT_TRUE(SamePixels(LibtiffPixels(saved), LibtiffPixels(file)));
        // Pillow refuses what libtiff only warns of; it has its own view of CMYK.
        EXPECT_TRUE(SamePixels(PillowPixels(saved), PillowPixels(file)));
        EXPECT_EQ(LibtiffWarnings(saved), "");
    }
}

TEST(Libtiff, AndPillowReadTheAlphaOfAPageThatWeSaveAgain) {
    const struct {
        const char* Options;
        // Only the CMYK row turns this off; its pixels are then compared through ImageMagick
        // alone.
        bool PillowReads = true;
    } kinds[] = {
        {"-colorspace Gray -depth 8"},
        {"-depth 8"},
        {"-depth 16"},
        {"-colorspace CMYK -depth 8", false},
    };
    const TBytes picture = ToPPM(TestPicture(pf24bit, 37, 19));
    // The alpha is the negated grey of the picture, so black becomes opaque and white transparent.
    const std::string withAlpha = R"(convert in \( in -colorspace Gray -negate \) -alpha off -compose CopyOpacity )"
                                  "-composite -compress none ";
    const std::string imageMagick = "convert tiff:in -depth 8 rgba:out";
    // The line break separates two Python statements, and the second must start at the margin, or
    // Python would refuse its indentation.
    const std::string pillow = R"(/usr/bin/python3 -c 'from PIL import Image
open("out", "wb").write(Image.open("in").convert("RGBA").tobytes())')";
    for (const std::string endian : {"lsb", "msb"}) {
        for (const auto& kind : kinds) {
            // The parentheses make a std::string first; without them two character pointers would
            // be added.
            SCOPED_TRACE(kind.Options + (" " + endian));
            const TBytes file =
                Convert(picture, withAlpha + kind.Options + (" -define tiff:endian=" + endian) + " tiff:out");
            TTIFImage tiff;
            Load(tiff, file);
            const TBytes saved = Save(tiff);
            EXPECT_EQ(LibtiffWarnings(saved), "");
            EXPECT_EQ(Convert(saved, imageMagick), Convert(file, imageMagick));
            if (kind.PillowReads) {
                EXPECT_EQ(Convert(saved, pillow), Convert(file, pillow));
            }
        }
    }
}

TEST(Libtiff, PagesAreCountedAndChosen) {
    const TTempFolder folder;
    RunTool(folder, "convert -size 2x1 xc:red xc:lime xc:blue -type TrueColor -depth 8 pages.tif");
    EXPECT_EQ(TFolvane::GetImageCount(folder.Path("pages.tif")), 3);
    TFolvane engine;
    // Pages count from 1, so 3 is the blue one.
    engine.SetImageReadNumber(3);
    EXPECT_TRUE(SamePixels(PixelsInPDF(engine, folder.Read("pages.tif")), PictureOf({"BB"})));
}

TEST(Libtiff, AgreesOnWhichCutsOfADirectoryCanBeRead) {
    const TBitmap picture = TestPicture(pf24bit, 21, 12);
    TTIFImage coded;
    // More rows per strip than the picture has give a single strip, for which one byte count is
    // enough below.
    Load(coded,
         Convert(ToPPM(picture), "convert ppm:in -compress none plain.tif; tiffcp -c lzw:2 -r 99 plain.tif out"));
    // Its directory, with PlanarConfiguration and Predictor last, ends the file.
    TTIFFFile file(21, 12, "");
    file.Strips = coded.GetDataStream().TakeBytes();
    file.Samples(2, {8, 8, 8}).Coded(5).Short(284, {1}).Short(317, {2}).Long(279, {uint32_t(file.Strips.size())});
    const TBytes whole = file.Bytes();
    const TTempFolder folder;
    // A directory is a count of 2 bytes, 12 bytes for each field and a 4-byte offset of the next
    // one. The longest cut leaves a single byte of it.
    for (size_t cut = 0; cut < 2 + 12 * file.Fields.size() + 4; ++cut) {
        const TBytes bytes(whole.begin(), whole.end() - static_cast<ptrdiff_t>(cut));
        folder.Write("cut.tif", bytes);
        const bool libtiffReads =
            RunTool(folder, "tiffinfo -D cut.tif >/dev/null 2>&1 && echo yes || echo no") == "yes\n";
        // Up to 4 missing bytes touch only the offset of the next directory. A fifth breaks into
        // the Predictor entry, and although that byte is mere padding after a short value, the
        // file is refused.
        EXPECT_EQ(libtiffReads, cut <= 4) << cut;
        if (libtiffReads)
            EXPECT_TRUE(SamePixels(PixelsInPDF(bytes), LibtiffPixels(bytes)) &&
                        SamePixels(LibtiffPixels(bytes), picture))
                << cut;
        else
            EXPECT_EQ(ImportError(bytes), "Stream read error") << cut;
    }
}

TEST(Exiftool, ReadsBackWhatItWroteIntoATIFF) {
    const TTempFolder folder;
    // The values are spread over the main directory, the Exif and GPS directories and the IPTC
    // block, so saving has to carry each of them over. The # sets the orientation by its number.
    RunTool(folder,
            "convert -size 3x1 xc:red -depth 8 -compress none -define tiff:endian=msb in.tif; exiftool -q -Make=AB "
            "-Copyright=Ours -Orientation#=3 -FNumber=2.8 -GPSLatitude=51.5 -IPTC:City=Ely in.tif");
    TTIFImage tiff;
    Load(tiff, folder.Read("in.tif"));
    folder.Write("out.tif", Save(tiff));
    EXPECT_EQ(RunTool(folder, "exiftool -n -s3 -Make -Copyright -Orientation -FNumber -GPS:GPSLatitude -City out.tif"),
              "AB\nOurs\n3\n2.8\n51.5\nEly\n");
    EXPECT_EQ(RunTool(folder, "tiffinfo -D out.tif 2>&1 >/dev/null"), "");
}

} // namespace
} // namespace folvanex
