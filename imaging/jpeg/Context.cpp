/*
 * Connects libjpeg's error and progress hooks to exceptions and to a picture's OnProgress. libjpeg
 * calls ReportJPEGProgress very often, so a call must pass three filters, a handler, the time and
 * a changed percentage, before it is reported.
 */
#include "imaging/jpeg/Context.h"

#include "platform/Clock.h"
#include "platform/MemoryReserve.h"
#include "platform/Numbers.h"

#include <jerror.h>

namespace folvanex {
namespace {

constexpr std::chrono::milliseconds ReportInterval(500);

// Must not return, because libjpeg does not expect to go on after error_exit.
[[noreturn]] void RaiseJPEGError(j_common_ptr info) {
    // libjpeg asks for a temporary file when it reaches the memory limit that the decoder sets.
    if (info->err->msg_code == JERR_NO_BACKING_STORE)
        throw EOutOfMemory();
    if (info->err->msg_code == JERR_OUT_OF_MEMORY)
        ReleaseMemoryReserve();
    throw EJPEG(info->err->msg_code);
}

void IgnoreJPEGMessage(j_common_ptr, int) {}

} // namespace

jpeg_error_mgr MakeErrorManager() {
    jpeg_error_mgr errors{};
    // This fills in all the handlers, so the two replacements have to follow it.
    jpeg_std_error(&errors);
    errors.error_exit = RaiseJPEGError;
    errors.emit_message = IgnoreJPEGMessage;
    return errors;
}

TJPEGProgress::TJPEGProgress(const TGraphic& owner) : jpeg_progress_mgr(), Owner(owner) {
    progress_monitor = ReportJPEGProgress;
}

void TJPEGProgress::ReportJPEGProgress(j_common_ptr info) {
    auto& self = *static_cast<TJPEGProgress*>(info->progress);
    if (!self.Owner.OnProgress || !self.IsDue())
        return;
    const double passes = static_cast<double>(self.pass_counter) / static_cast<double>(self.pass_limit);
    // With one of two passes completed and the next a quarter done, this is (0.25 + 1) * 100 / 2,
    // cut to 62.
    const int percent = Trunc((passes + self.completed_passes) * 100 / self.total_passes);
    // Returning here leaves LastRow alone, so the next report also covers the rows of this one.
    if (std::exchange(self.LastPercent, percent) == percent)
        return;
    const TRect rect = info->is_decompressor ? self.TakeNewRows(*reinterpret_cast<j_decompress_ptr>(info)) : TRect();
    self.Report(TProgressStage::Running, percent, rect);
}

bool TJPEGProgress::IsDue() {
    const std::chrono::milliseconds now = Clock().Ticks();
    // The first call only starts the clock, so quick work reports no more than its start and end.
    const bool isDue = LastTime && now - *LastTime >= ReportInterval;
    if (isDue || !LastTime)
        LastTime = now;
    return isDue;
}

TRect TJPEGProgress::TakeNewRows(const jpeg_decompress_struct& info) {
    const auto row = static_cast<int>(info.output_scanline);
    const bool isNewPass = std::exchange(LastPass, completed_passes) != completed_passes;
    // In a new pass output_scanline has started again from the top and may lie above LastRow, so
    // the strip runs to the bottom of the picture instead.
    const int bottom = isNewPass ? static_cast<int>(info.output_height) : row;
    return {0, std::exchange(LastRow, row), static_cast<int>(info.output_width), bottom};
}

void TJPEGProgress::Report(TProgressStage stage, int percent, const TRect& rect) const {
    Owner.Progress({&Owner, stage, percent, rect.Height() > 3, rect, {}});
}

} // namespace folvanex
