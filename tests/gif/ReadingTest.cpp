/*
 * Feeds the reader hand-written GIF files in hex, whole, damaged or unusable, and checks the
 * pixels, the warnings and the errors that come out. The cases are put together from Screen,
 * Descriptor, Frame and FrameOfCodes, so that each one differs from a good file in a single place.
 * Later tests write images back, render them on a palette screen, cancel the rendering and pass
 * them through the clipboard.
 */
#include "platform/Picture.h"
#include "tests/gif/Frames.h"
#include "tests/support/Documents.h"

namespace folvanex {
namespace {

/// A screen of 4 by 1 with black, red, green and blue.
const std::string Screen = "474946383961 0400 0100 81 00 00 000000 FF0000 00FF00 0000FF";
// Covers the whole screen and brings no table, so the pixels use the four colours of Screen.
const std::string Descriptor = "2C 0000 0000 0400 0100 00";
const std::string Frame = Descriptor + "02 03 443405 00";

/// Image data of minimum code size 7, in which each byte is a code: 80 clears, 81 ends and 82 is the first free one.
std::string FrameOfCodes(const std::string& codes) {
    // The block length is a "0" and one digit, so codes may have at most nine bytes. Codes start
    // out one bit wider than the minimum size, here 8 bits, which is why each one fills a byte.
    return Descriptor + "07 0" + std::to_string(Hex(codes).size()) + codes + "00";
}

TEST(GIFReading, ToleratesDamageWithAWarning) {
    // Pixels that the data does not supply take the transparent index, or 0 without one. After the
    // lone code 01 the row is therefore RBBB where a control block names index 3, which also
    // proves that the block was read despite the bytes around it. In "80 80 02 82 81", 02 gives G
    // and 82, the entry just being made, gives GG; the last pixel stays K.
    const struct {
        std::string File;
        const char* Pixels;
        std::string Warnings;
    } cases[] = {
        {Screen + "0000" + Frame, "KRGB", ""},
        {"00000000 676966" + Screen.substr(6) + Frame + "3B", "KRGB", ""},
        {Screen + Frame + "77", "KRGB", "Unknown GIF block type.Invalid Image trailer."},
        {Screen + "2C 0000 0000 0000 0900 00 02 03 443405 00", "KRGB", "Image exceeds Logical Screen size."},
        {Screen + Descriptor + "07 09 0102", "RGKK", "Premature end of data."},
        {Screen + "21F9 04 01 0000 03 00" + FrameOfCodes("01"), "RBBB", "Decoder bit buffer under-run."},
        {Screen + FrameOfCodes("80 80 02 82 81"), "GGGK", ""},
        {Screen + FrameOfCodes("01 90 03"), "RRRB", ""},
        {Screen + FrameOfCodes("01 7F 01 01 01 01"), "RKRR", ""},
        {Screen + "2C 0200 0000 0300 0100 00 02 03 443405 00", "WWKR", ""},
        // Zero bytes after an extension, and a control block that says it is longer than it is.
        {Screen + "21F9 04 01 0000 03 00 00" + FrameOfCodes("01"), "RBBB", "Decoder bit buffer under-run."},
        {Screen + "21FE 01 41 00 0000 21F9 04 01 0000 03 00" + FrameOfCodes("01"), "RBBB",
         "Decoder bit buffer under-run."},
        {Screen + "21F9 05 01 0000 03 77 00" + FrameOfCodes("01"), "RBBB", "Decoder bit buffer under-run."},
        {Screen + "21F9 03 01 0000 00" + Frame, "KRGB", "Premature end of data."},
        // An extension that no registry knows is passed over.
        {Screen + "2177 02 0102 01 03 00 21F9 04 01 0000 03 00 2100 00" + FrameOfCodes("01"), "RBBB",
         "Decoder bit buffer under-run."},
    };
    for (const auto& entry : cases) {
        TGIFImage image;
        std::string warnings;
        // Each warning ends in a full stop, so two in a row can be told apart in Warnings.
        image.WarningHandler = [&](const TPersistent&, int, std::string_view text) { (warnings += text) += '.'; };
        Load(image, Hex(entry.File));
        EXPECT_TRUE(SamePixels(*image.GetFirstFrameBitmap(), PictureOf({entry.Pixels}))) << entry.File;
        EXPECT_EQ(warnings, entry.Warnings) << entry.File;
    }
}

TEST(GIFReading, RefusesWhatItCannotUse) {
    // The substr offsets count characters of the hex text, spaces included: 38 ends after the
    // first of the four table colours, and 22 is just behind the screen size.
    const std::pair<std::string, const char*> cases[] = {
        {"4749 0000 0000 0000 0000", "Invalid GIF signature"},
        {Screen.substr(0, 38), "Premature end of data"},
        {Screen + "21", "Unknown extension type"},
        {Screen + "21FF", "Unknown extension type"},
        {Screen + "2177 03 0102", "Premature end of data"},
        {Screen + "21FF 09 000000000000000000 00", "Unsupported Application Extension block size"},
        {Screen + "21FF 0B 4E45545343415045322E30 02 0100 00", "Invalid GIF data"},
        {Screen + Descriptor + "0C 00", "Invalid GIF data"},
        {Screen + FrameOfCodes("82 01 82"), "Circular decoder table entry"},
        {Screen + "2C 0000 0000 4000 0100 00 07 04 83 82 01 82 00", "Invalid GIF data"},
        {"474946383961 0400 0100 00 00 00" + Frame, "No global or local color table defined"},
        {Screen + "2C 0000 0000 FFFF FFFF 00 02 00", "Out of memory"},
        {"474946383961 0400 0000" + Screen.substr(22) + Frame, "Invalid image dimensions"},
        // The second frame alone would just fit.
        {Screen + Frame + "2C 0000 0000 0080 0080 00 02 00", "Out of memory"},
    };
    for (const auto& [file, message] : cases)
        EXPECT_EQ(ImportError(Hex(file)), message) << file;
}

TEST(GIFReading, AFailureKeepsTheEarlierFramesAndThePosition) {
    // The stray first byte makes the starting position differ from 0, so going back to it can't be
    // mistaken for a rewind. The second frame breaks off within its descriptor.
    TMemoryStream stream(Hex("55" + Screen + Frame + "2C 00"));
    stream.SetPosition(1);
    TGIFImage image;
    EXPECT_THROW(image.LoadFromStream(stream), GIFException);
    EXPECT_EQ(stream.GetPosition(), 1U);
    EXPECT_EQ(image.Frames.Count(), 1);
}

TEST(GIFReading, ExtensionsSurviveCopyingAndWriting) {
    const std::string extensions = "21FF 0B 414E494D45585453312E30 03 010500 05 0201020304 00"
                                   "21FF 0B 4142434445464748494A4B 02 0001 00"
                                   "2101 0C 0100 0200 0300 0400 05 06 01 02 01 41 00"
                                   "21FE 02 4142 00 21F9 04 0B 0700 02 00";
    TGIFImage image;
    Load(image, Hex(Screen + extensions + Frame + "21FE 03 410042 00 3B"));
    EXPECT_EQ(image.Frames[0].ExtensionList.OfClass<TGIFAppExtNSLoop>().at(0)->LoopCount, 5);
    EXPECT_EQ(image.Frames[0].TransparentIndex(), 2);
    // The comment after the last picture lands in a frame of its own, and its text ends at the
    // zero byte.
    EXPECT_EQ(image.Frames[1].ExtensionList.OfClass<TGIFCommentExtension>().at(0)->Lines.at(0), "A");

    TGIFImage copy;
    copy.Assign(&image);
    // The copy lacks that trailing comment, since its frame has no picture.
    TBytes expected = Hex(Screen + extensions + Frame + "3B");
    // Byte 10 holds the screen's flags, after six bytes of signature and four of size.
    expected[10] = 0x91; // the colour resolution is filled in
    EXPECT_EQ(Save(copy), expected);
}

TEST(GIFWriting, RefusesAnImageThatCleaningUpLeftWithoutFrames) {
    TGIFImage image;
    Load(image, Hex(Screen + "21FE 03 414243 00 3B"));
    // The file holds nothing but a comment, so cleaning up leaves no frame at all.
    image.OptimizeFrames(osCleanup);
    TMemoryStream stream;
    EXPECT_EQ(ErrorOf<GIFException>([&] { image.SaveToStream(stream); }), "Image is empty");
    // The refusal has to come before the header is written, or the stream would hold a broken
    // file.
    EXPECT_EQ(stream.GetSize(), 0U);
}

TEST(GIFReading, VeryManyFramesTakeLinearTime) {
    TBytes file = Hex(Screen);
    const TBytes frame = Hex("21FE00" + Frame);
    // No time is measured. A step that looked at every earlier frame would do some 200 million
    // visits here and show up as a very slow test.
    for (int i = 0; i < 20000; ++i)
        file.insert(file.end(), frame.begin(), frame.end());
    TGIFImage image;
    Load(image, file);
    EXPECT_EQ(image.Frames.Count(), 20000);
    image.OptimizeFrames(osMergePixels | osCrop | osCleanup);
    // All the frames show the same picture, so they merge into one.
    EXPECT_EQ(image.Frames.Count(), 1);
}

TEST(GIFRendering, APaletteScreenDithersOntoTheCube) {
    const TScopedScreenDepth screen(8);
    TGIFImage image;
    Sketch(image, {{{"KKK.", "KKKK"}}});
    // Index 0 becomes a dark gray and index 8, the transparent one, white.
    image.GlobalColors().ImportPalette({MakeGray(40), 0, 0, 0, 0, 0, 0, 0, clWhite});
    const TBitmap bitmap = Decode<TGIFImage>(Save(image));
    // Gray 40 lies between the cube's black and its gray 51, so the row mixes both. One step in
    // each channel is 36 + 6 + 1 = 43. The transparent pixel gets 216, the first index behind the
    // cube's colours, and not that of the cube's white.
    EXPECT_EQ(ToBytes(bitmap.ScanLine(0)), (TBytes{0, 43, 0, 216}));
    EXPECT_EQ(bitmap.Colors()[43], MakeGray(51));
}

TEST(GIFRendering, TheFirstFramesTableDoesNotColourTheOthers) {
    TGIFImage image;
    Sketch(image, {{{"KR"}}, {{"KR"}}});
    // Only the first frame gets this table. The second has none of its own and must fall back on
    // the global one.
    image.Frames[0].LocalColors.ImportPalette({clWhite, clWhite});
    EXPECT_TRUE(SamePixels(*image.GetFirstFrameBitmap(), PictureOf({"WW"})));
    EXPECT_TRUE(SamePixels(*image.Frames[1].GetBitmap(), PictureOf({"KR"})));
}

TEST(GIFRendering, CanBeCancelled) {
    TGIFImage image;
    Sketch(image, {{{"R."}}});
    image.OnProgress = [](const TProgress& progress) {
        if (progress.Stage == TProgressStage::Running)
            throw EAbort();
    };
    // The exception stays inside and the result is null.
    EXPECT_EQ(image.Frames[0].GetBitmap(), nullptr);
    image.OnProgress = nullptr;
    // A cancelled attempt is not remembered: without the handler the frame is rendered after all.
    EXPECT_TRUE(image.Frames[0].HasMask());
}

TEST(GIFClipboard, CarriesTheFileAndABitmap) {
    EXPECT_EQ(TPicture::FindClipboardClass(CF_GIF), TPicture::FindFileFormat("gif").Class);
    TGIFImage image;
    Sketch(image, {{{"RG"}}, {{"B."}}});
    TClipboardItem bitmap;
    image.SaveToClipboardFormat(bitmap);
    ASSERT_TRUE(WriteClipboard(bitmap));

    TGIFImage pasted;
    // The item carries no data, so the content comes from the clipboard, which now offers both
    // formats.
    pasted.LoadFromClipboardFormat({CF_GIF, {}});
    EXPECT_EQ(Save(pasted), Save(image));
    pasted.LoadFromClipboardFormat({BitmapClipboardFormat, {}});
    // A bitmap can hold only one picture, the first frame.
    EXPECT_EQ(pasted.Frames.Count(), 1);
    EXPECT_TRUE(SamePixels(*pasted.GetFirstFrameBitmap(), PictureOf({"RG"})));
    EXPECT_EQ(ErrorOf([&] { pasted.LoadFromClipboardFormat({1, {1}}); }), "Unsupported clipboard format");
}

} // namespace
} // namespace folvanex
