/*
 * Refuses one allocation at a time while an image is imported, a document saved, a font loaded or
 * a shape drawn, and checks what the failure leaves. Raises sets the countdown in the shared
 * Allocations, runs the action and turns an exception into a result. FailEachAllocation repeats
 * this with one more allocation granted per round until the action succeeds. The tests supply the
 * action and a check against the state from before, so a failed round must leave the next one the
 * same start.
 */
#include "imaging/GIFImage_7.h"
#include "imaging/PCXImage_7.h"
#include "imaging/PSDImage_7.h"
#include "imaging/TIFImage_7.h"
#include "imaging/WBMPImage_7.h"
#include "imaging/jpegextra_7.h"
#include "imaging/twPNGImage_7.h"
#include "platform/MemoryReserve.h"
#include "tests/allocation/Allocations.h"
#include "tests/support/Documents.h"
#include "tests/support/TestFont.h"

namespace folvanex {
namespace {

/// Tells whether `action` raised when the allocation after the first `granted` failed.
template <class Action>
bool Raises(long granted, Action action) {
    Allocations.Countdown = granted;
    try {
        action();
        return false;
    } catch (const std::exception&) {
        // Runs before the caller reads Live, so what it allocates or frees counts in the round's
        // balance. The refusal has already made the countdown negative, so nothing is refused
        // here.
        KeepMemoryReserve();
        return true;
    }
}

/// Fails the first allocation of `action`, then the second and so on, until it gets all that it asks for. Each failure
/// must raise and leak nothing; `check` then looks at what it left.
template <class Action, class Check>
void FailEachAllocation(Action action, Check check) {
    // The runtime allocates a thread's exception state at its first throw, and keeps it.
    Raises(-1, [] { throw std::bad_alloc(); });
    // Stops at the first failed expectation, since the later rounds would mostly repeat it.
    for (long granted = 0; !testing::Test::HasFailure(); ++granted) {
        const long liveBefore = Allocations.Live;
        const bool raised = Raises(granted, action);
        const long leaked = Allocations.Live - liveBefore;
        // Grant takes the countdown from 0 to -1 when it refuses, so a negative value means that
        // the refusal came. With 2 granted and an action that allocates twice it ends at 0: the
        // action ran undisturbed. Setting it back to -1 keeps `check` from being refused memory.
        const bool wasRefused = std::exchange(Allocations.Countdown, -1) < 0;
        // Fails both for an action that swallows the refusal and for one that raises without it.
        ASSERT_EQ(raised, wasRefused) << "allocation " << granted;
        if (!wasRefused) {
            // An action that allocates nothing would end in the first round without having tested
            // anything.
            EXPECT_GT(granted, 0);
            return;
        }
        EXPECT_EQ(leaked, 0) << "allocation " << granted;
        check();
    }
}

template <class Writer>
TBytes FileOf(TPixelFormat format) {
    TBitmap picture = TestPicture(format, 21, 9, format == pf1bit ? TPalette{clBlack, clWhite} : TPalette());
    Writer writer;
    writer.Assign(&picture);
    return Save(writer);
}

TEST(OutOfMemory, DuringAnImportAddsNothing) {
    const std::pair<const char*, TBytes> files[] = {
        {"BMP", FileOf<TBMPImage>(pf8bit)},         {"GIF", FileOf<TGIFImage>(pf8bit)},
        {"JPEG", FileOf<TJPEGImageExtra>(pf24bit)}, {"PCX", FileOf<TPCXImage>(pf4bit)},
        {"PNG", FileOf<TtwPNGImage>(pf24bit)},      {"PSD", FileOf<TPSDImage>(pf24bit)},
        {"TIFF", FileOf<TTIFImage>(pf8bit)},        {"WBMP", FileOf<TWBMPImage>(pf1bit)},
    };
    const TTempFolder folder;
    for (const auto& [format, file] : files) {
        for (const bool keepSource : {true, false}) {
            SCOPED_TRACE(format);
            const std::u16string name = folder.Write("image", file);
            TFolvane engine;
            engine.UseSourceCompression = keepSource;
            engine.SetCompressionRGB(keepSource ? cfJPEG : cfZIP);
            // The image goes in once before the loop, so the engine holds one resource and a file
            // size to compare with. The round that succeeds returns before its check, which is why
            // the count stays 1 in the checks.
            AddPageForImage(engine, engine.AddImageFile(name));
            const size_t size = PDFOf(engine).size();
            FailEachAllocation([&] { engine.AddImageFile(name); },
                               [&] {
                                   EXPECT_EQ(engine.Resources.Count(), 1);
                                   EXPECT_EQ(PDFOf(engine).size(), size);
                               });
        }
    }
}

TEST(OutOfMemory, DuringASaveLeavesTheEarlierFile) {
    TFolvane engine;
    AddPageForImage(engine, engine.AddImageBytes(FileOf<TBMPImage>(pf4bit)));
    engine.ApplyResource(1, engine.CreateGraphic());
    engine.ApplyResource(1, engine.CreateText());
    engine.SetEmbedFont(TTestFont().AddTo(engine), true);
    engine.WriteLink(u"A link that is too long for a small string", u"https://example.org/");
    engine.Title = u"A title that is too long for a small string";
    const size_t size = PDFOf(engine).size();

    const TTempFolder folder;
    // The target exists beforehand, so a save that writes straight into it would destroy
    // "earlier", and one that leaves a second file behind would show in the folder's names.
    const std::u16string name = folder.Write("out.pdf", AsBytes("earlier"));
    FailEachAllocation([&] { engine.SaveToFile(name); },
                       [&] {
                           EXPECT_EQ(AsText(folder.Read("out.pdf")), "earlier");
                           EXPECT_EQ(folder.Names(), std::vector<std::string>{"out.pdf"});
                           EXPECT_EQ(PDFOf(engine).size(), size);
                       });
    // Only the last round, which got its memory, may have replaced the file.
    EXPECT_EQ(folder.Read("out.pdf").size(), size);
}

TEST(OutOfMemory, WhileAFontLoadsIsReported) {
    const TTempFolder folder;
    const std::u16string name = folder.Write("font.ttf", TTestFont().Bytes());
    TFolvane engine;
    FailEachAllocation([&] { engine.AddFont(name); }, [&] { EXPECT_EQ(engine.Fonts.Count(), 0); });
    EXPECT_EQ(engine.Fonts.Count(), 1);
}

TEST(OutOfMemory, LeavesNoHalfShape) {
    TFolvane engine;
    engine.AddPage(0);
    engine.ApplyResource(1, engine.CreateGraphic());
    const std::string before = ContentOf(engine, 1);
    FailEachAllocation([&] { engine.Circle(1 / 3.0, 1 / 7.0, 1); }, [&] { EXPECT_EQ(ContentOf(engine, 1), before); });
}

} // namespace
} // namespace folvanex
