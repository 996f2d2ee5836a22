/*
 * Reduces what the frames of an image have to store. One part finds the rectangle that holds a
 * frame's visible pixels; the other turns pixels transparent where an earlier frame already shows
 * the same colour. A merger is built once for an image and gathers the global table entries that
 * serve as transparent indexes, so that later frames can reuse one instead of adding their own.
 * Colours are compared rather than indexes, because two frames may use different tables.
 */
#include "imaging/gif/FrameOptimization.h"

#include "imaging/GIFImage_7.h"
#include "imaging/gif/Blocks.h"

namespace folvanex {
namespace {

/// The index of a new entry must not be one that the frame already shows, as black, beyond the table.
bool CanAddTransparentColor(TGIFSubImage& frame) {
    const int count = frame.ActiveColors().Count();
    return count > 0 && count < MaxGIFColors && !ScanForByte(frame.GetPixels(), static_cast<uint8_t>(count));
}

/// Row `y` of `area`, both measured on the logical screen.
TWritableSpan ScreenRow(TGIFSubImage& frame, const TRect& area, int y) {
    // For a frame at left 10, top 5, an area from column 12 to 20 on screen row 7 becomes columns
    // 2 to 10 of the frame's row 2. The area must lie inside the frame, or the subspan would leave
    // the row.
    const TRect bounds = frame.BoundsRect();
    return frame.PixelRow(y - bounds.Top).subspan(area.Left - bounds.Left, area.Width());
}

} // namespace

TRect VisibleArea(TGIFSubImage& frame, uint8_t transparent) {
    // Starting inside out lets the first visible pixel set all four edges. Right and bottom are
    // exclusive: visible pixels at columns 3 and 6 give left 3 and right 7.
    TRect area{frame.GetWidth(), frame.GetHeight(), 0, 0};
    for (int y = 0; y < frame.GetHeight(); ++y) {
        const std::string_view row = AsText(frame.PixelRow(y));
        const size_t first = row.find_first_not_of(static_cast<char>(transparent));
        if (first == std::string_view::npos)
            continue;
        const size_t last = row.find_last_not_of(static_cast<char>(transparent));
        area = {std::min(area.Left, static_cast<int>(first)), std::min(area.Top, y),
                std::max(area.Right, static_cast<int>(last) + 1), y + 1};
    }
    return area;
}

TGIFMerger::TGIFMerger(TGIFImage& image) {
    for (const auto& frame : image.Frames)
        NoteTransparentIndex(*frame);
}

void TGIFMerger::MergeWithPrevious(TGIFSubImage& frame, TGIFSubImage& earlier) {
    const TGIFColorMap& colors = frame.ActiveColors();
    const TGIFColorMap& earlierColors = earlier.ActiveColors();
    const std::optional<uint8_t> earlierTransparent = earlier.TransparentIndex();
    std::optional<uint8_t> transparent = frame.TransparentIndex();
    // A pixel value beyond the table could not be written.
    if (transparent ? *transparent >= colors.Count() : !CanAddTransparentColor(frame))
        return;

    const TRect overlap = Intersection(frame.BoundsRect(), earlier.BoundsRect());
    for (int y = overlap.Top; y < overlap.Bottom; ++y) {
        const TWritableSpan row = ScreenRow(frame, overlap, y);
        const TByteSpan beneath = ScreenRow(earlier, overlap, y);
        for (size_t x = 0; x < row.size(); ++x) {
            // An empty optional equals no byte, so an opaque earlier frame never fails the first
            // test.
            if (beneath[x] == earlierTransparent || colors.PixelColor(row[x]) != earlierColors.PixelColor(beneath[x]))
                continue;
            // The index is made at the first match only, so a frame with nothing to merge stays
            // opaque and its table does not grow.
            if (!transparent)
                transparent = GetTransparentIndex(frame);
            row[x] = *transparent;
        }
    }
    // The bitmap and the mask were rendered from the old pixels, so both must go before the frame
    // is painted again.
    frame.FreeFrameBitmap();
    frame.FreeMask();
}

uint8_t TGIFMerger::GetTransparentIndex(TGIFSubImage& frame) {
    const auto isFree = [&frame](uint8_t index) { return !ScanForByte(frame.GetPixels(), index); };
    // Shared indexes refer to the global table and mean nothing to a frame with a table of its
    // own, which gets a new entry instead.
    const auto shared =
        frame.LocalColors.Count() == 0 ? std::ranges::find_if(SharedIndexes, isFree) : SharedIndexes.end();
    const uint8_t index = shared != SharedIndexes.end() ? *shared : frame.ActiveColors().Add(clBlack);
    frame.MakeTransparent(index);
    NoteTransparentIndex(frame);
    return index;
}

void TGIFMerger::NoteTransparentIndex(TGIFSubImage& frame) {
    const std::optional<uint8_t> index = frame.TransparentIndex();
    if (index && frame.LocalColors.Count() == 0 && *index < frame.ActiveColors().Count() &&
        !ScanForByte(SharedIndexes, *index))
        SharedIndexes.push_back(*index);
}

} // namespace folvanex
