#pragma once

#include "imaging/gif/Compositor.h"
#include "platform/Event.h"

namespace folvanex {

class TGIFPainter;

using TGIFPainterEvent = std::function<void(TGIFPainter& sender)>;

/// These always run in the main thread. They may halt the painter and change or reset its image.
struct TGIFPainterEvents {
    TGIFPainterEvent OnAnimationStart;
    TGIFPainterEvent OnFrameBegin;
    TGIFPainterEvent OnFrameEnd;
    TGIFPainterEvent OnAnimationLoop;
    TGIFPainterEvent OnAnimationEnd;
};

/// Plays an image's frames on a canvas. The image owns it, and lets go of it when it ends.
///
/// With paAsync the painter's thread keeps the time and does nothing else: whatever touches the image, its cached
/// bitmaps or the canvas runs in the main thread, whose message loop must therefore keep going.
class TGIFPainter : public TThread, public TGIFPainterEvents {
public:
    /// The ActiveFrame of a painter that is not playing.
    static constexpr int Idle = -1;

    TGIFPainter(TGIFImage& image, TCanvas& canvas, TGIFPaintOptions options, const TRect& rect);
    /// Adds a painter to the image's list, and makes `variable` name it until it ends.
    static std::shared_ptr<TGIFPainter> CreateLinked(TGIFPainter*& variable, TGIFImage& image, TCanvas& canvas,
                                                     TGIFPaintOptions options, const TRect& rect);

    /// Starts the thread of an asynchronous painter.
    void Launch();
    /// Runs a synchronous painter to its end, and raises what ended it.
    void Play();
    /// Asks the painter to end. It paints nothing and fires no event from then on.
    void Halt();
    /// Halts the painter, waits for its thread and takes it from the image.
    void Stop();

    bool IsPainting(const TCanvas& canvas, const TRect& rect) const { return Compositor.Targets(canvas, rect); }
    /// Whether a frame has been painted.
    bool HasStarted() const { return Started; }

    /// An event may set it to choose the frame that is shown next.
    std::atomic<int> ActiveFrame = Idle;

private:
    void Execute() override;
    void DoTerminate() override { Detach(); }
    void Detach();
    bool Has(TGIFPaintOptions options) const { return (Options & options) == options; }

    /// Shows the frames from LoopStart on. False if there were none, or the painter is to end.
    bool PlayFrames();
    void WaitOutDelay();
    void SleepAndDispatch(std::chrono::milliseconds duration);
    /// False if the painter is to end. Its thread must then read no field, for the call may still be under way.
    bool RunInMain(std::function<void()> method);
    void SignalEvent(const TGIFPainterEvent& event);

    // These run in the main thread.
    void CallEvent(const TGIFPainterEvent& event);
    /// Renders the active frame, so that painting it is quick. Null if there is none to paint.
    TGIFSubImage* PrepareFrame();
    void ShowFrame();
    void TakeLoopExtension(const TGIFSubImage& frame);

    /// Null once detached.
    TGIFImage* Image;
    TGIFPainter** Variable = nullptr;
    const TGIFPaintOptions Options;
    const int SpeedPercent;
    TGIFCompositor Compositor;
    TEvent HaltEvent;

    std::atomic<bool> Started = false;
    bool HasFrame = false;
    bool HasSeenLoopExtension = false;
    /// Negative for no end.
    int LoopsLeft = 1;
    int LoopStart = 0;
    /// Before the next frame, in hundredths of a second.
    int Delay = 0;
    std::chrono::milliseconds LastWaitStart{};
    std::chrono::milliseconds LastWaitLength{};
};

} // namespace folvanex
