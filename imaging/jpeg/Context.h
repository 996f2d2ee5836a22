#pragma once

#include "imaging/jpegextra_7.h"

#include <chrono>
#include <cstdio> // jpeglib.h needs FILE

#include <jpeglib.h>

namespace folvanex {

/// Turns libjpeg's fatal errors into exceptions, which unwind through it, and ignores its warnings.
jpeg_error_mgr MakeErrorManager();

/// Owns a jpeg_decompress_struct or a jpeg_compress_struct, which its user still has to create.
template <class Struct>
class TJPEGContext {
public:
    TJPEGContext() { Info.err = &Errors; }
    TJPEGContext(const TJPEGContext&) = delete;
    TJPEGContext& operator=(const TJPEGContext&) = delete;
    ~TJPEGContext() { jpeg_destroy(Common()); }

protected:
    j_common_ptr Common() { return reinterpret_cast<j_common_ptr>(&Info); }

    Struct Info{};

private:
    jpeg_error_mgr Errors = MakeErrorManager();
};

/// Passes libjpeg's progress on to a picture's handler, at most twice a second.
class TJPEGProgress : public jpeg_progress_mgr {
public:
    explicit TJPEGProgress(const TGraphic& owner);

    void ReportStart() const { Report(TProgressStage::Starting, 0); }
    void ReportEnd() const { Report(TProgressStage::Ending, 100); }

    /// The hook for an object whose progress manager is of this class.
    static void ReportJPEGProgress(j_common_ptr info);

private:
    bool IsDue();
    /// What was decoded since the last call.
    TRect TakeNewRows(const jpeg_decompress_struct& info);
    void Report(TProgressStage stage, int percent, const TRect& rect = {}) const;

    const TGraphic& Owner;
    std::optional<std::chrono::milliseconds> LastTime;
    int LastPercent = 0;
    int LastPass = 0;
    int LastRow = 0;
};

} // namespace folvanex
