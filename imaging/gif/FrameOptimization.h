#pragma once

#include "imaging/gif/Frame.h"

namespace folvanex {

/// The smallest rectangle around a frame's visible pixels, measured from its own corner; empty if it has none.
TRect VisibleArea(TGIFSubImage& frame, uint8_t transparent);

/// Makes the pixels of frames transparent that repeat what is on the screen already.
class TGIFMerger {
public:
    explicit TGIFMerger(TGIFImage& image);

    /// Every visible pixel of `earlier` must still be on the screen when `frame` is painted.
    void MergeWithPrevious(TGIFSubImage& frame, TGIFSubImage& earlier);

private:
    /// Gives an opaque frame a transparent index that none of its pixels has.
    uint8_t GetTransparentIndex(TGIFSubImage& frame);
    void NoteTransparentIndex(TGIFSubImage& frame);

    /// The entries of the global table that some frame has as its transparent index.
    TBytes SharedIndexes;
};

} // namespace folvanex
