/*
 * Compares the GIF code with gifsicle, ImageMagick and Pillow, which serve as independent readers
 * and writers. Files made by those tools go through the PDF code and must keep their pixels, and
 * files written here must look the same to the tools. The optimiser is checked by having them
 * compose an animation before and after it. Random data comes from fixed seeds, so a failure can
 * be repeated.
 */
#include "tests/gif/Frames.h"
#include "tests/support/posix/PDFTools.h"

#include <random>

namespace folvanex {
namespace {

/// The pictures that gifsicle composes of an animation, with repeats left out.
std::vector<TBytes> ComposedPictures(TGIFImage& image) {
    // Transparent pixels are laid on #123456, a colour that no sketch uses, so a pixel that
    // wrongly turns transparent can't pass for a visible one.
    const TBytes all = Convert(Save(image), "gifsicle --no-warnings --colors 255 in | gifsicle --unoptimize | "
                                            "convert gif:- -background '#123456' -alpha remove -depth 8 rgb:out");
    std::vector<TBytes> pictures;
    // The output is raw RGB without headers, so each picture is exactly 3 * width * height bytes.
    for (TByteReader in(all); !in.AtEnd();)
        pictures.push_back(ToBytes(in.ReadBytes(3 * image.GetWidth() * image.GetHeight())));
    // The optimiser may merge frames that look alike. Only neighbouring repeats are dropped; a
    // picture that returns later still counts.
    pictures.erase(std::unique(pictures.begin(), pictures.end()), pictures.end());
    return pictures;
}

TEST(GIFFiles, ComeBackFromThePDFWithTheirPixels) {
    const TBytes picture = ToPPM(TestPicture(pf8bit, 211, 97));
    // The crop to 9x3 makes one interlace pass empty: the second pass starts at row 4, and there
    // are only rows 0 to 2.
    for (const char* command : {
             "convert in gif:out",
             "convert in -monochrome gif87:out",
             "convert in -interlace GIF gif:out",
             "convert in -crop 9x3+0+0 +repage -interlace GIF gif:out",
             "convert in gif:- | gifsicle -O3 --transparent=3 >out",
             "convert in \\( in -negate \\) -loop 0 gif:- | gifsicle --interlace >out",
         }) {
        const TBytes file = Convert(picture, command);
        EXPECT_TRUE(SamePixels(PixelsInPDF(file), ReferencePixels(file, "gif"))) << command;
    }
    // The picture is smaller than its 230x120 screen and placed at 10, 20; the uncovered margin
    // has to come out white.
    const TBytes offset = Convert(picture, "convert in -repage 230x120+10+20 gif:out");
    EXPECT_TRUE(SamePixels(PixelsInPDF(offset),
                           FromPPM(Convert(offset, "convert gif:in -background white -flatten -depth 8 ppm:out"))));
}

TEST(GIFFiles, ExtensionsThatOthersReadPastDoNotHideThePicture) {
    TBitmap picture = TestPicture(pf8bit, 37, 23);
    TGIFImage image;
    image.Assign(&picture);
    const TBytes plain = Save(image);
    ASSERT_EQ(plain[10] & 0x80, 0); // the first block follows the screen descriptor
    // These are a plain control block and a comment, each with a surplus zero byte, a control
    // block that claims five bytes, and an extension with an unknown label.
    for (const char* extensions : {
             "21F9 04 00 0000 00 00 00",
             "21FE 03 414243 00 00",
             "21F9 05 00 0000 00 00 00",
             "2177 02 0102 00",
         }) {
        TBytes file = plain;
        const TBytes inserted = Hex(extensions);
        // Six bytes of signature and seven of screen descriptor make 13, where the first block
        // begins as there is no global table.
        file.insert(file.begin() + 13, inserted.begin(), inserted.end());
        const TBitmap expected = FromPPM(Convert(
            file,
            R"(/usr/bin/python3 -c 'from PIL import Image; Image.open("in").convert("RGB").save("out", "PPM")')"));
        EXPECT_TRUE(SamePixels(PixelsInPDF(file), expected)) << extensions;
    }
}

TEST(GIFFiles, OthersReadWhatBothEncodersWrite) {
    std::minstd_rand random(1);
    // These give pixels of 1, 3, 4 and 8 bits, the smallest and largest that a table allows among
    // them.
    for (const int colors : {2, 8, 16, 256}) {
        TGIFImage image;
        image.GlobalColors().ImportPalette(TestPicture(pf24bit, colors, 1).GetRowColors(0));
        image.Add(std::make_unique<TGIFSubImage>(image));
        image.Frames[0].SetBounds({0, 0, 500, 300});
        for (TWritableSpan rest = image.Frames[0].GetPixels(); !rest.empty();) {
            // Most runs have 1 to 4 pixels, and about one in a hundred has up to 2000, which
            // crosses several rows of 500. The minimum keeps the last run inside the picture.
            const size_t run = std::min<size_t>(rest.size(), 1 + random() % (random() % 100 == 0 ? 2000 : 4));
            std::ranges::fill(rest.first(run), uint8_t(random() % colors));
            rest = rest.subspan(run);
        }
        for (const TGIFEncoding encoding : {geLZW, geRunLength}) {
            image.Encoding = encoding;
            // gifsicle has to decode the file to interlace it, so this checks what was written and
            // also makes input for the reader below.
            const TBytes file = Convert(Save(image), "gifsicle --interlace in >out");
            EXPECT_TRUE(SamePixels(ReferencePixels(file, "gif"), *image.GetFirstFrameBitmap())) << colors;

            TGIFImage interlaced;
            Load(interlaced, file);
            interlaced.Encoding = encoding;
            // The comparison is with the first image again, so an error in either direction shows
            // up.
            EXPECT_TRUE(SamePixels(ReferencePixels(Save(interlaced), "gif"), *image.GetFirstFrameBitmap())) << colors;
        }
    }
}

TEST(GIFFiles, AnOptimisedAnimationShowsTheSamePictures) {
    const std::vector<std::string_view> rows{"RRGG", "RRGG", "R.GK", "..G.", "....", "RG", "..", "KRRB", ".R"};
    std::minstd_rand random(2);
    for (int round = 0; round < 12; ++round) {
        // The first frame fills the whole 4x2 screen, so the later ones have something to uncover
        // or restore.
        std::vector<TFrameSketch> sketches{{{"RRGG", "RRGG"}}};
        while (sketches.size() < 40) {
            const std::string_view row = rows[random() % rows.size()];
            // The column keeps the row on the screen: a row of two letters starts at 0 to 2, one
            // of four only at 0. Disposals run from 0 to 3.
            sketches.push_back({{row}, int(random() % (5 - row.size())), int(random() % 2), int(random() % 4)});
        }
        TGIFImage image;
        Sketch(image, sketches);
        // This frame's transparent index is a visible colour in others.
        image.Frames[1].MakeTransparent(2);
        // The same indexes mean other colours in this frame, for instance 1 is green and 2 is red,
        // so frames have to be compared by colour and not by index.
        image.Frames[5].LocalColors.ImportPalette(PictureOf({"WGRYBMCKK"}).GetRowColors(0));
        const std::vector<TBytes> before = ComposedPictures(image);
        image.OptimizeFrames(osColorMaps | osMergePixels | osCrop | osCleanup);
        EXPECT_EQ(ComposedPictures(image), before) << round;
    }
}

TEST(GIFFiles, CleaningUpKeepsTheControlBlocksThatOthersNeed) {
    // Both let a frame without a control block keep the disposal of an earlier frame: ImageMagick that of the nearest
    // block, Pillow that of the nearest block that gives one.
    const char* const composers[] = {
        "convert gif:in -coalesce -background '#123456' -alpha remove -depth 8 rgb:out",
        "/usr/bin/python3 -c 'from PIL import Image, ImageSequence; open(\"out\", \"wb\").write(b\"\".join("
        "f.convert(\"RGB\").tobytes() for f in ImageSequence.Iterator(Image.open(\"in\"))))'",
    };
    // A block can go if the frame then inherits a disposal that acts the same. In the first case B
    // follows a disposal of 1, which like its own 0 leaves the picture, so its block goes. The
    // next to last frame has to keep its 1, or it would inherit 3 and be undone. In the last case
    // the second block stays for its delay; as its 0 gives no disposal, the third is still needed
    // to end the 2 of the first.
    const struct {
        const char* Name;
        std::vector<TFrameSketch> Sketches;
        std::optional<int> WithoutBlock;
        std::vector<bool> KeepsBlock;
    } cases[] = {
        {"each frame with a block",
         {{{"RR"}, 0, 0, 2, 10}, {{"G"}, 1, 0, 1}, {{"B"}}, {{"RG"}, 0, 0, 3}, {{"B"}, 1, 0, 1}, {{"G"}}},
         {},
         {true, true, false, true, true, false}},
        {"a frame without a block in between",
         {{{"RR"}, 0, 0, 2, 10}, {{"G"}, 1, 0, 0}, {{"B"}, 0, 0, 1}, {{"G"}, 1, 0, 0}},
         1,
         {true, false, true, false}},
        {"a block without a disposal in between",
         {{{"RR"}, 0, 0, 2, 10}, {{"G"}, 1, 0, 0, 10}, {{"B"}, 0, 0, 1}, {{"G"}, 1, 0, 0}},
         {},
         {true, true, true, false}},
    };
    for (const auto& test : cases) {
        for (const char* composer : composers) {
            // Built anew for each composer, because OptimizeFrames changes the image.
            TGIFImage image;
            Sketch(image, test.Sketches);
            // Sketch gives every frame a control block, so a frame without one has to lose it
            // here.
            if (test.WithoutBlock)
                image.Frames[*test.WithoutBlock].ExtensionList.Remove(
                    *image.Frames[*test.WithoutBlock].ControlExtension);
            const TBytes before = Convert(Save(image), composer);
            image.OptimizeFrames(osCleanup);
            std::vector<bool> keepsBlock;
            for (const auto& frame : image.Frames)
                keepsBlock.push_back(frame->ControlExtension != nullptr);
            EXPECT_EQ(keepsBlock, test.KeepsBlock) << test.Name;
            EXPECT_EQ(Convert(Save(image), composer), before) << test.Name << ": " << composer;
        }
    }
}

} // namespace
} // namespace folvanex
