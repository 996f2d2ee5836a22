/*
 * Plays sketched animations on a tiny canvas and compares the picture and the time at the end of
 * each frame. The fixture is itself the clock: a timed wait only moves Now forward, so the delays
 * cost no real time and the times are exact. Play starts a painter and handles messages until that
 * painter has gone, while the image's handlers record what was shown.
 */
#include "platform/Clock.h"
#include "tests/gif/Frames.h"

namespace folvanex {
namespace {

using std::chrono::milliseconds;

/// Paints on a white canvas of 4 by 1, by a clock in which every timed wait passes at once.
class GIFPainter : public testing::Test, public TClock {
protected:
    GIFPainter() {
        OverrideClock(this);
        Image->OnFrameEnd = [this](TGIFPainter&) {
            Shown.push_back(Target);
            Times.push_back(Now);
        };
    }

    // The image goes first, while the clock is still in place. Left to the members' own
    // destruction it would outlive Painter, Shown and Times, which are declared after it and which
    // its painters and handler use.
    ~GIFPainter() override {
        Image.reset();
        OverrideClock(nullptr);
    }

    milliseconds Ticks() override { return milliseconds(Now); }
    void Sleep(milliseconds duration) override { Now += int(duration.count()); }
    void Wait(TEvent& event, std::optional<milliseconds> timeout) override {
        // Only a wait without a limit really blocks on the event.
        timeout ? Sleep(*timeout) : event.Wait(timeout);
    }

    void Play(TGIFPaintOptions options, const TRect& rect = {0, 0, 4, 1}) {
        if (Image->StartPainter(Painter, Canvas, options | paAnimate, rect))
            Painter->Launch();
        // Painter becomes null when the painter ends. Image is not touched here, since a handler
        // may already have destroyed it.
        while (Painter)
            ProcessMessages();
    }

    void ExpectShown(std::initializer_list<std::string_view> pictures) {
        // A wrong number of frames leaves this helper before the loop can index past the shorter
        // list.
        ASSERT_EQ(Shown.size(), pictures.size());
        for (size_t i = 0; i < Shown.size(); ++i)
            EXPECT_TRUE(SamePixels(Shown[i], PictureOf({pictures.begin()[i]}))) << "frame " << i;
    }

    // Atomic, because a painter may wait on another thread than the one that reads the time.
    std::atomic<int> Now = 0;
    TBitmap Target = PictureOf({"WWWW"});
    // Built on Target, which therefore has to be declared before it.
    TBitmapCanvas Canvas{Target};
    std::unique_ptr<TGIFImage> Image = std::make_unique<TGIFImage>();
    TGIFPainter* Painter = nullptr;
    std::vector<TBitmap> Shown;
    std::vector<int> Times;
};

TEST_F(GIFPainter, HonoursEachDisposal) {
    Sketch(*Image, {{{"RR.R"}, 0, 0, 1},
                    {{"G"}, 0, 0, 2},
                    {{"B"}, 1, 0, 3},
                    {{"Y"}, 2, 0, 0},
                    {{"C"}, 3, 0, 3},
                    {{"K"}, 0, 0, 5},
                    {{"M"}, 0, 0, 1}});
    Play(paAsync | paTransparent);
    // G is cleared to the canvas's white before B appears, and B gives way to the R that was under
    // it. The frame with disposal 5 draws nothing and leaves C standing; only the last frame
    // brings back the R beneath C.
    ExpectShown({"RRWR", "GRWR", "WBWR", "WRYR", "WRYC", "WRYC", "MRYR"});
}

TEST_F(GIFPainter, AnOpaqueImageRestoresItsBackgroundColourWhereverItIs) {
    Sketch(*Image, {{{"RR"}, 0, 0, 2}, {{"G"}}});
    Image->BackgroundOverride = MakeColor(0, 0, 255);
    // A TRect gives edges, so this is the right half. Red is cleared to blue there before G covers
    // one pixel, hence WWGB.
    Play(0, {2, 0, 4, 1});
    Play(paTile);
    ExpectShown({"WWRR", "WWGB", "RRRR", "GBGB"});
}

TEST_F(GIFPainter, KeepsTimeAndCountsLoops) {
    Sketch(*Image, {{{"R"}, 0, 0, 0, 1}, {{"G"}}});
    AddLoop(Image->Frames[0], 2);
    std::string events;
    Image->OnAnimationStart = [&](TGIFPainter&) { events += 'S'; };
    Image->OnFrameBegin = [&](TGIFPainter& painter) { events += std::to_string(painter.ActiveFrame); };
    Image->OnAnimationLoop = [&](TGIFPainter&) { events += 'L'; };
    Image->OnAnimationEnd = [&](TGIFPainter&) { events += 'E'; };
    Play(paAsync | paLoop);
    EXPECT_EQ(events, "S01L01E");
    // A delay of 1 lasts 36 ms here and a delay of 0 lasts 120, so the second pass begins at 36 +
    // 120 = 156.
    EXPECT_EQ(Times, (std::vector{0, 36, 156, 192}));

    Times.clear();
    Now = 0;
    Image->SpeedPercent = 200;
    Image->Frames[0].ExtensionList.OfClass<TGIFAppExtNSLoop>()[0]->LoopCount = 0;
    Play(paLoop);
    // Double speed halves the 36 ms between the frames to 18. Without paLoopForever, a LoopCount
    // of 0 gives a single pass.
    EXPECT_EQ(Times, (std::vector{6, 24}));
}

TEST_F(GIFPainter, EndsWithItsImageEvenInsideAnEvent) {
    Sketch(*Image, {{{"R"}}, {{"G"}}});
    Image->OnFrameBegin = [this](TGIFPainter&) {
        // The sixth frame has begun but is not shown, and nothing else would end this endless
        // loop.
        if (Shown.size() == 5)
            Image.reset();
    };
    Play(paAsync | paLoop | paLoopForever);
    EXPECT_EQ(Shown.size(), 5U);
}

TEST_F(GIFPainter, AnExceptionEndsOnlyThePainter) {
    Sketch(*Image, {{{"R"}}, {{"G"}}});
    Image->OnFrameBegin = [](TGIFPainter&) { throw EAbort(); };
    Play(paAsync);
    // A painter that runs within the call passes the exception on to the caller, whereas the
    // asynchronous one above ends quietly.
    EXPECT_THROW(Play(0), EAbort);
    EXPECT_EQ(Painter, nullptr);
    ExpectShown({});
}

TEST_F(GIFPainter, DrawShowsTheFirstFrameAtOnceAndAWaitingPainterCanBeStopped) {
    Sketch(*Image, {{{"R."}}, {{"GG"}}});
    Image->SpeedPercent = 0;
    int changes = 0;
    Image->OnChange = [&](const TPersistent&) { ++changes; };
    Image->Draw(Canvas, Target.GetBounds());
    // Two pixels are stretched over four, and the transparent half keeps the white canvas.
    EXPECT_TRUE(SamePixels(Target, PictureOf({"RRWW"})));
    EXPECT_EQ(changes, 1);

    // Play would not do here, as it returns only once the painter has ended by itself.
    Image->StartPainter(Painter, Canvas, paAsync, Target.GetBounds());
    ProcessMessages();
    Image->StopPainters();
    EXPECT_EQ(Painter, nullptr);
}

TEST_F(GIFPainter, ADrawThatPlaysAtOnceLeavesTheLastFrame) {
    Sketch(*Image, {{{"RR"}}, {{"G."}}});
    Image->PaintOptions = paAnimate | paTransparent;
    Image->Draw(Canvas, Target.GetBounds());
    EXPECT_EQ(Shown.size(), 2U);
    EXPECT_TRUE(SamePixels(Target, PictureOf({"GGRR"})));
}

} // namespace
} // namespace folvanex
