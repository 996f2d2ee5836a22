#pragma once

#include "platform/Graphic.h"
#include "platform/Numbers.h"

namespace folvanex {

/// Tells an image's OnProgress about one operation.
class TGIFProgress {
public:
    TGIFProgress(const TGraphic& image, const TPersistent& sender, std::string_view message)
        : Image(image), Sender(sender), Message(message) {}

    /// Reports the start and, even if `work` raises, the end. `redrawAtEnd` is not read before then.
    template <class Work>
    void Run(Work work, const bool& redrawAtEnd = false) const {
        Report(TProgressStage::Starting, 0, false);
        try {
            work();
        } catch (...) {
            Report(TProgressStage::Ending, 0, redrawAtEnd);
            throw;
        }
        Report(TProgressStage::Ending, 100, redrawAtEnd);
    }

    void ReportPercent(int percent, bool redraw = false) const { Report(TProgressStage::Running, percent, redraw); }
    void ReportShare(int64_t done, int64_t total) const { ReportPercent(ScaleRounded(done, 100, total)); }

    /// Reports only now and then.
    void ReportRow(int row, int height) const {
        if (row % 32 == 0)
            ReportShare(row, height);
    }

private:
    void Report(TProgressStage stage, int percent, bool redraw) const {
        Image.Progress({&Sender, stage, percent, redraw, {}, Message});
    }

    const TGraphic& Image;
    const TPersistent& Sender;
    std::string_view Message;
};

constexpr std::string_view LoadingMessage = "Loading...";
constexpr std::string_view SavingMessage = "Saving...";

} // namespace folvanex
