#pragma once

#include "platform/Color.h"

namespace folvanex {

struct TColorMatch {
    uint8_t Index = 0;
    TColor Color = clBlack;
};

/// Finds the entry of a palette that stands in for a colour.
class TColorLookup {
public:
    virtual ~TColorLookup() = default;

    /// A lookup without colours cannot be used.
    virtual int ColorCount() const = 0;
    virtual TColorMatch Match(TColor color) = 0;
};

/// The distance between the six levels that each component has in the colour cube.
constexpr int CubeStep = 51;

/// Entry 36r + 6g + b is the colour of the levels r, g and b.
TPalette Create216ColorPalette();

/// For the colour cube. It all but rounds down.
class TNetscapeColorLookup : public TColorLookup {
public:
    int ColorCount() const override { return 216; }
    TColorMatch Match(TColor color) override;
};

/// For the ramp of 256 greys.
class TGrayScaleLookup : public TColorLookup {
public:
    int ColorCount() const override { return 256; }
    TColorMatch Match(TColor color) override;
};

/// For black and white.
class TMonochromeLookup : public TColorLookup {
public:
    int ColorCount() const override { return 2; }
    TColorMatch Match(TColor color) override;
};

/// For any palette. Colours that agree in the top five bits of each component share the answer for the first of them.
class TFastColorLookup : public TColorLookup {
public:
    explicit TFastColorLookup(TPalette palette);

    int ColorCount() const override { return static_cast<int>(Palette.size()); }
    TColorMatch Match(TColor color) override;

private:
    static constexpr int16_t Unknown = -1;

    int16_t& CellOf(TColor color);

    TPalette Palette;
    std::vector<int16_t> Cells;
};

} // namespace folvanex
