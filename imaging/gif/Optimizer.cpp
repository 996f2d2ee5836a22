#include "imaging/GIFImage_7.h"
#include "imaging/gif/Blocks.h"
#include "imaging/gif/FrameOptimization.h"
#include "imaging/gif/Progress.h"

#include <set>

namespace folvanex {
namespace {

template <class... Extensions>
bool IsOneOf(const TGIFExtension& extension) {
    return (dynamic_cast<const Extensions*>(&extension) || ...);
}

/// Whether the frame has pixels and a meaning on which all decoders agree. Any other is left as it is.
bool IsOrdinary(const TGIFSubImage& frame) {
    return !frame.GetEmpty() && frame.Disposal() <= TGIFDisposal::RestorePrevious &&
           frame.ExtensionList.OfClass<TGIFGraphicControlExtension>().size() <= 1;
}

bool StaysOnScreen(const TGIFSubImage& frame) {
    return IsOrdinary(frame) && frame.Disposal() <= TGIFDisposal::Leave;
}

/// Such a frame also follows the last one.
bool StartsLoop(const TGIFSubImage& frame) {
    return !frame.ExtensionList.OfClass<TGIFAppExtNSLoop>().empty();
}

int DelayOf(const TGIFSubImage& frame) {
    return frame.ControlExtension ? frame.ControlExtension->GetDelay() : 0;
}

/// Whether `next` leaves nothing to be seen of how `frame` is disposed of, now or later.
bool HidesDisposal(const TGIFSubImage& frame, const TGIFSubImage& next) {
    return IsOrdinary(next) && !next.HasTransparency && next.Disposal() != TGIFDisposal::RestorePrevious &&
           Intersection(frame.BoundsRect(), next.BoundsRect()) == frame.BoundsRect();
}

/// Lets `previous` stand in for a frame without visible pixels, if that shows the same for as long.
bool HandOverDelay(const TGIFSubImage& blank, TGIFSubImage& previous) {
    const int delay = DelayOf(previous) + DelayOf(blank);
    if (!StaysOnScreen(previous) || StartsLoop(blank) || blank.ControlExtension->GetUserInput() ||
        delay > std::numeric_limits<uint16_t>::max())
        return false;
    if (delay != 0)
        previous.EnsureControlExtension().SetDelay(static_cast<uint16_t>(delay));
    return true;
}

/// For each frame, whether it would be disposed of otherwise than by being left in place if it had no control block.
/// Some decoders let such a frame keep the disposal of the nearest earlier block, others that of the nearest block
/// that gives one at all. Dropping a block that leaves its frame in place does not change the answer for later frames.
std::vector<bool> InheritedDisposals(const TGIFImageList& frames) {
    std::vector<bool> inherits;
    bool isDisposed = false;
    for (const auto& frame : frames) {
        inherits.push_back(isDisposed);
        for (const TGIFGraphicControlExtension* control : frame->ExtensionList.OfClass<TGIFGraphicControlExtension>()) {
            if (control->GetDisposal() != TGIFDisposal::Unspecified)
                isDisposed = control->GetDisposal() != TGIFDisposal::Leave;
        }
    }
    return inherits;
}

void DropNeedlessExtensions(TGIFSubImage& frame, bool isFirst, bool isOnly, bool wouldInheritDisposal) {
    frame.ExtensionList.DeleteIf([&](const TGIFExtension& extension) {
        return IsOneOf<TGIFCommentExtension, TGIFTextExtension, TGIFUnknownAppExtension>(extension) ||
               (IsOneOf<TGIFAppExtNSLoop>(extension) && (!isFirst || isOnly));
    });
    const TGIFGraphicControlExtension* control = frame.ControlExtension;
    if (control && !frame.HasTransparency && !control->GetUserInput() &&
        (isOnly ||
         (control->GetDelay() == 0 && control->GetDisposal() <= TGIFDisposal::Leave && !wouldInheritDisposal)))
        frame.ExtensionList.Remove(*control);
}

class TGIFOptimizer {
public:
    TGIFOptimizer(TGIFImage& image, const TGIFProgress& progress)
        : Image(image), Frames(image.Frames), Progress(progress), FrameCount(image.Frames.Count()) {}

    void Run(TGIFOptimizeSteps steps) {
        ShareFirstColorTable();
        if (steps & osColorMaps)
            SortColorTables();
        RunPass(steps & osCleanup, &TGIFOptimizer::DropUnusedTransparency);
        RunPass(steps & osCleanup, &TGIFOptimizer::DropHiddenDisposals);
        RunPass(steps & osMergePixels, &TGIFOptimizer::MergePixels);
        RunPass(steps & osCrop, &TGIFOptimizer::CropFrames);
        Done += FrameCount;
        RunPass(steps & osCleanup, &TGIFOptimizer::CleanUpExtensions);
    }

private:
    void RunPass(bool isChosen, void (TGIFOptimizer::*pass)()) {
        if (isChosen)
            (this->*pass)();
        else
            Done += FrameCount;
    }

    void Report() const { Progress.ReportShare(std::min(Done, 6 * FrameCount), 6 * FrameCount); }

    /// A frame without any colour table borrows that of the first, which may be about to change. Its pixels may need
    /// more entries than that has.
    void ShareFirstColorTable() {
        for (const auto& frame : Frames) {
            if (frame->GetEmpty() || frame->ActiveColors().Count() > 0)
                continue;
            frame->LocalColors.Assign(&Frames[0].LocalColors);
            frame->LocalColors.CoverPixels();
        }
    }

    void SortColorTables() {
        Image.GlobalColors().Reorder();
        for (const auto& frame : Frames) {
            ++Done;
            if (frame->LocalColors.Count() == 0)
                continue;
            frame->LocalColors.Reorder();
            Report();
        }
    }

    void DropUnusedTransparency() {
        for (const auto& frame : Frames) {
            ++Done;
            const std::optional<uint8_t> transparent = frame->TransparentIndex();
            if (!transparent || ScanForByte(frame->GetPixels(), *transparent))
                continue;
            frame->ControlExtension->SetTransparent(false);
            Report();
        }
    }

    /// Backwards, because whether a disposal is hidden depends on that of the next frame.
    void DropHiddenDisposals() {
        for (int i = Frames.Count() - 2; i >= 0; --i) {
            ++Done;
            TGIFSubImage& frame = Frames[i];
            if (!IsOrdinary(frame) || StaysOnScreen(frame) || !HidesDisposal(frame, Frames[i + 1]))
                continue;
            frame.EnsureControlExtension().SetDisposal(TGIFDisposal::Unspecified);
            Report();
        }
    }

    /// For each frame, the last one before it that is known to be on the screen when it is painted, or null.
    std::vector<TGIFSubImage*> FramesBeneath() const {
        std::vector<TGIFSubImage*> beneath;
        TGIFSubImage* shown = nullptr;
        for (const auto& frame : Frames) {
            if (StartsLoop(*frame))
                shown = nullptr;
            beneath.push_back(shown);
            if (!IsOrdinary(*frame) || frame->Disposal() != TGIFDisposal::RestorePrevious)
                shown = StaysOnScreen(*frame) ? frame.get() : nullptr;
        }
        return beneath;
    }

    /// Backwards, so that each frame is compared with one that still has all its pixels.
    void MergePixels() {
        const std::vector<TGIFSubImage*> beneath = FramesBeneath();
        TGIFMerger merger(Image);
        for (int i = Frames.Count() - 1; i > 0; --i) {
            if (beneath[i] && IsOrdinary(Frames[i]))
                merger.MergeWithPrevious(Frames[i], *beneath[i]);
            ++Done;
            Report();
        }
    }

    void CropFrames() {
        std::set<const TGIFSubImage*> dropped;
        for (int i = Frames.Count() - 1; i >= 0; --i) {
            ++Done;
            if (!CropTransparentBorder(i))
                dropped.insert(&Frames[i]);
        }
        Frames.DeleteIf([&dropped](const TGIFSubImage& frame) { return dropped.contains(&frame); });
    }

    /// False if nothing of the frame is needed any more.
    bool CropTransparentBorder(int index) {
        TGIFSubImage& frame = Frames[index];
        const std::optional<uint8_t> transparent = frame.TransparentIndex();
        // Restoring the background clears the transparent border too.
        if (!transparent || !IsOrdinary(frame) || frame.Disposal() == TGIFDisposal::RestoreBackground)
            return true;
        const TRect visible = VisibleArea(frame, *transparent);
        frame.Crop(visible.IsEmpty() ? TRect{0, 0, 1, 1} : visible);
        Report();
        return !visible.IsEmpty() || index == 0 || !HandOverDelay(frame, Frames[index - 1]);
    }

    void CleanUpExtensions() {
        const auto isVoid = [](const TGIFSubImage& frame) {
            return frame.GetEmpty() && frame.ExtensionList.Count() == 0;
        };
        const std::vector<bool> inheritedDisposals = InheritedDisposals(Frames);
        int framesLeft = Frames.Count();
        for (int i = Frames.Count() - 1; i >= 0; --i) {
            ++Done;
            DropNeedlessExtensions(Frames[i], i == 0, framesLeft == 1, inheritedDisposals[i]);
            if (isVoid(Frames[i]))
                --framesLeft;
        }
        Frames.DeleteIf(isVoid);
        Report();
    }

    TGIFImage& Image;
    TGIFImageList& Frames;
    const TGIFProgress& Progress;
    /// At the start.
    const int64_t FrameCount;
    /// The frames visited, by all passes together.
    int64_t Done = 0;
};

} // namespace

void TGIFImage::OptimizeFrames(TGIFOptimizeSteps steps, TGIFReduction reduction, int, TGIFDitherKind) {
    if (GetEmpty())
        return;
    StopPainters();
    const auto lock = PainterList.Lock();
    const TGIFProgress progress(*this, *this, "Optimizing...");
    progress.Run([&] {
        TGIFOptimizer(*this, progress).Run(steps);
        if ((steps & osReduceColors) && !(steps & osCleanup) && reduction == rdCustomPalette)
            RaiseGIFError("Invalid reduction method");
    });
}

} // namespace folvanex
