#pragma once

namespace folvanex {

// The variable-length code of a frame's pixels (GIF89a, appendix F).

constexpr int MaxGIFCodeWidth = 12;
constexpr int MaxGIFCodes = 1 << MaxGIFCodeWidth;

/// The codes below Clear stand for single pixels, and those from FirstFree on for the strings in the table.
struct TGIFCodes {
    explicit TGIFCodes(int minimumCodeSize)
        : StartWidth(minimumCodeSize + 1), Clear(1 << minimumCodeSize), End(Clear + 1), FirstFree(Clear + 2) {}

    int StartWidth;
    int Clear;
    int End;
    int FirstFree;
};

} // namespace folvanex
