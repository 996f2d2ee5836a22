/*
 * Plays the frames of an image on a canvas, either in a thread of its own or within the call of
 * Play. Each pass renders a frame ahead, waits out the delay of the one before it, and then
 * paints. Work on the image goes through RunInMain, while waiting stays in the painter's own
 * thread. Halting sets the termination flag, which the steps check again and again, and detaching
 * comes last, because the steps still use the image.
 */
#include "imaging/gif/Painter.h"

#include "imaging/GIFImage_7.h"
#include "platform/Clock.h"
#include "platform/Numbers.h"

#include <utility>

namespace folvanex {
namespace {

using namespace std::chrono_literals;
using std::chrono::milliseconds;

/// A hundredth of a second in a file lasts a little longer on the screen.
constexpr milliseconds DelayUnitMs = 12ms;
// In hundredths of a second.
constexpr int DefaultFrameDelay = 10;
constexpr int MinimumFrameDelay = 3;
constexpr int MaximumFrameDelay = 1000;

/// A synchronous painter dispatches messages at least this often.
constexpr milliseconds SleepSlice = 100ms;

// A stored delay of 0 becomes 10, and 1 or 2 become 3. A stored 5000 is cut to 1000, or 12
// seconds, for a synchronous painter only.
int DelayAfter(const TGIFSubImage& frame, bool isAsync) {
    const int stored = frame.ControlExtension ? frame.ControlExtension->GetDelay() : 0;
    const int delay = stored != 0 ? std::max(stored, MinimumFrameDelay) : DefaultFrameDelay;
    return isAsync ? delay : std::min(delay, MaximumFrameDelay);
}

} // namespace

// The speed is copied here, so a later change to the image's speed does not reach this painter.
TGIFPainter::TGIFPainter(TGIFImage& image, TCanvas& canvas, TGIFPaintOptions options, const TRect& rect)
    : TGIFPainterEvents(image), Image(&image), Options(options), SpeedPercent(image.SpeedPercent),
      Compositor(image, canvas, options, rect) {
    SetPriority(image.PainterPriority);
}

std::shared_ptr<TGIFPainter> TGIFPainter::CreateLinked(TGIFPainter*& variable, TGIFImage& image, TCanvas& canvas,
                                                       TGIFPaintOptions options, const TRect& rect) {
    auto painter = std::make_shared<TGIFPainter>(image, canvas, options, rect);
    image.PainterList.Add(painter);
    painter->Variable = &variable;
    variable = painter.get();
    return painter;
}

void TGIFPainter::Launch() {
    if (Has(paAsync))
        Resume();
}

void TGIFPainter::Play() {
    try {
        Execute();
    } catch (...) {
        Stop();
        throw;
    }
    Stop();
}

// The flag is set before the signal, so that a thread woken from its wait already finds it.
void TGIFPainter::Halt() {
    Terminate();
    HaltEvent.Signal();
    SetPriority(tpNormal);
}

void TGIFPainter::Stop() {
    Halt();
    WaitFor();
    Detach();
}

// Both Stop and the end of the thread come here, and the exchange makes the second call do
// nothing. The variable is cleared only if it still names this painter, as it may name another by
// now.
void TGIFPainter::Detach() {
    TGIFImage* image = std::exchange(Image, nullptr);
    if (!image)
        return;
    // The list may hold the last share in this object.
    const std::shared_ptr<TThread> self = shared_from_this();
    const auto lock = image->PainterList.Lock();
    if (Variable && *Variable == this)
        *Variable = nullptr;
    image->PainterList.Remove(*this);
}

void TGIFPainter::Execute() {
    ActiveFrame = 0;
    SignalEvent(OnAnimationStart);
    Delay = Has(paAsync) ? 0 : 1;
    LastWaitStart = Clock().Ticks();
    while (PlayFrames() && Has(paAnimate | paLoop)) {
        // A count of 3 gives three passes in all, as it is set during the first. A negative count
        // is never lowered, and so never ends the loop.
        if (LoopsLeft > 0)
            --LoopsLeft;
        if (LoopsLeft == 0 && !Has(paLoopForever))
            break;
    }
    ActiveFrame = Idle;
    SignalEvent(OnAnimationEnd);
}

bool TGIFPainter::PlayFrames() {
    ActiveFrame = LoopStart;
    if (Started)
        SignalEvent(OnAnimationLoop);
    bool hasShownAny = false;
    // HasFrame is a field, not a local, because the call may outlast a RunInMain that returns
    // false. It is read only after a true result.
    while (RunInMain([this] { HasFrame = PrepareFrame() != nullptr; }) && HasFrame) {
        WaitOutDelay();
        hasShownAny = true;
        if (!RunInMain([this] { ShowFrame(); }) || !Has(paAnimate))
            break;
    }
    return hasShownAny && !Terminated();
}

void TGIFPainter::WaitOutDelay() {
    if (Delay == 0 || (SpeedPercent < 0 && Has(paAsync)))
        return Clock().Sleep(0ms);
    // At speed 0 an asynchronous painter stands still until it is halted, and a synchronous one
    // waits 12 seconds for each frame.
    if (SpeedPercent <= 0)
        return Has(paAsync) ? Clock().Wait(HaltEvent, std::nullopt) : SleepAndDispatch(MaximumFrameDelay * DelayUnitMs);

    // Half of the time that was lost since the last wait is made up for in this one.
    const milliseconds now = Clock().Ticks();
    // If a wait of 120 ms began 150 ms ago, 30 ms were lost, and a next delay of 120 ms shrinks to
    // 105 at full speed.
    const milliseconds drift = (now - LastWaitStart - LastWaitLength) / 2;
    LastWaitStart = now;
    LastWaitLength = milliseconds(ScaleRounded((Delay * DelayUnitMs - drift).count(), 100, SpeedPercent));
    if (!Has(paAsync))
        SleepAndDispatch(std::max(LastWaitLength, 1ms));
    else if (LastWaitLength > 0ms)
        Clock().Wait(HaltEvent, LastWaitLength);
}

void TGIFPainter::SleepAndDispatch(milliseconds duration) {
    const milliseconds end = Clock().Ticks() + duration;
    // The rest is taken from the clock each time, so that time spent on messages counts as
    // waiting.
    for (milliseconds left = duration; left > 0ms && !Terminated(); left = end - Clock().Ticks()) {
        Clock().Sleep(std::min(left, SleepSlice));
        if (!ProcessMessages())
            Terminate();
    }
}

// An asynchronous call is passed on even after a halt, so the methods check for termination
// themselves.
bool TGIFPainter::RunInMain(std::function<void()> method) {
    if (Has(paAsync))
        Synchronize(std::move(method));
    else if (!Terminated())
        method();
    return !Terminated();
}

void TGIFPainter::SignalEvent(const TGIFPainterEvent& event) {
    RunInMain([this, &event] { CallEvent(event); });
}

void TGIFPainter::CallEvent(const TGIFPainterEvent& event) {
    if (event && !Terminated())
        event(*this);
}

TGIFSubImage* TGIFPainter::PrepareFrame() {
    const int index = ActiveFrame;
    if (Terminated() || index < 0 || index >= Image->Frames.Count() || Image->Frames[index].GetEmpty())
        return nullptr;
    TGIFSubImage& frame = Image->Frames[index];
    frame.GetBitmap();
    return Terminated() ? nullptr : &frame;
}

void TGIFPainter::ShowFrame() {
    CallEvent(OnFrameBegin);
    // The frame is looked up anew, since OnFrameBegin may have halted the painter, changed the
    // image or chosen another frame.
    TGIFSubImage* frame = PrepareFrame();
    if (!frame)
        return;
    if (Has(paCheckCanvas) && !Compositor.GetCanvas().IsValid())
        return Terminate();
    TakeLoopExtension(*frame);
    Delay = DelayAfter(*frame, Has(paAsync));
    int shown = ActiveFrame;
    Compositor.Paint(*frame, shown == 0);
    Started = true;
    if (!Terminated() && Image->RenderedCanvas && &*Image->RenderedCanvas == &Compositor.GetCanvas())
        Image->Changed(*Image->RenderedBitmap);

    // If frame 4 was shown, 5 follows. An event that sets 4 again cannot be told from one that
    // sets nothing, so 5 follows then too.
    CallEvent(OnFrameEnd);
    // An event that has chosen another frame has its way.
    ActiveFrame.compare_exchange_strong(shown, shown + 1);
}

void TGIFPainter::TakeLoopExtension(const TGIFSubImage& frame) {
    const auto loops = frame.ExtensionList.OfClass<TGIFAppExtNSLoop>();
    // Only the first loop extension counts. Otherwise the count would be refilled whenever its
    // frame came round again, and the loop would not end.
    if (loops.empty() || std::exchange(HasSeenLoopExtension, true))
        return;
    const int count = loops.front()->LoopCount;
    // A synchronous painter that took a count of 0 at its word would never return.
    LoopsLeft = Has(paAsync) && (count == 0 || Has(paLoopForever)) ? -1 : count;
    LoopStart = ActiveFrame;
}

} // namespace folvanex
