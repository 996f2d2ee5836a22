#pragma once

#include "imaging/GIFImage_7.h"
#include "tests/support/Support.h"

namespace folvanex {

/// A frame drawn in the letters of PictureOf, with '.' for a transparent pixel.
struct TFrameSketch {
    std::vector<std::string_view> Rows;
    int Left = 0;
    int Top = 0;
    int Disposal = 0;
    uint16_t Delay = 0;
};

/// Gives an image those frames, on a global table of the eight colours and a transparent ninth.
inline void Sketch(TGIFImage& image, const std::vector<TFrameSketch>& sketches) {
    constexpr std::string_view letters = "KRGYBMCW.";
    image.GlobalColors().ImportPalette(PictureOf({"KRGYBMCWK"}).GetRowColors(0));
    for (const TFrameSketch& sketch : sketches) {
        auto frame = std::make_unique<TGIFSubImage>(image);
        frame->SetBounds(RectAt(sketch.Left, sketch.Top, int(sketch.Rows[0].size()), int(sketch.Rows.size())));
        uint8_t* pixel = frame->GetPixels().data();
        for (const std::string_view row : sketch.Rows) {
            for (const char letter : row)
                *pixel++ = uint8_t(letters.find(letter));
            if (row.find('.') != std::string_view::npos)
                frame->MakeTransparent(8);
        }
        frame->EnsureControlExtension().SetDisposal(TGIFDisposal(sketch.Disposal));
        frame->ControlExtension->SetDelay(sketch.Delay);
        image.Add(std::move(frame));
    }
}

inline void AddLoop(TGIFSubImage& frame, uint16_t count) {
    auto loop = std::make_unique<TGIFAppExtNSLoop>(frame);
    loop->LoopCount = count;
    frame.ExtensionList.Add(std::move(loop));
}

} // namespace folvanex
