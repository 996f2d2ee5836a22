#pragma once

#include "imaging/gif/ColorLookup.h"
#include "imaging/gif/Settings.h"

#include <array>

namespace folvanex {

/// Picks the palette entries for a picture's pixels, scanning the first row from the left and turning at the end of
/// each. This class itself takes the nearest entry and forgets the error.
class TDitherEngine {
public:
    /// The lookup must outlive the engine.
    TDitherEngine(int rowWidth, TColorLookup& lookup) : RowWidth(rowWidth), ColorLookup(lookup) {}
    virtual ~TDitherEngine() = default;

    /// The column of the next pixel.
    int GetScanColumn() const { return ScanColumn; }
    bool IsInRow() const { return ScanColumn >= 0 && ScanColumn < RowWidth; }

    /// Takes the next pixel.
    virtual TColorMatch PickColor(TColor color);
    void SkipColumn() { ScanColumn += ScanStep; }
    virtual void EndRow();

protected:
    /// Red, green and blue.
    using TErrors = std::array<int, 3>;

    /// Picks an entry for `color` corrected by `errors` over `divisor`, and leaves the error of that pick in `errors`.
    TColorMatch PickCorrected(TColor color, TErrors& errors, int divisor);

    const int RowWidth;
    /// 1 or -1.
    int ScanStep = 1;

private:
    TColorLookup& ColorLookup;
    int ScanColumn = 0;
};

/// Spreads errors in sixteenths through a single row of sums. That row moves on only with picked pixels and stays as it
/// is where one has no error, so the result is not quite that of a kernel with the same weights.
class TFloydSteinbergDitherer : public TDitherEngine {
public:
    TFloydSteinbergDitherer(int rowWidth, TColorLookup& lookup)
        : TDitherEngine(rowWidth, lookup), RowErrors(rowWidth + 2) {}

    TColorMatch PickColor(TColor color) override;
    void EndRow() override;

private:
    std::vector<TErrors> RowErrors;
    int ErrorCursor = 0;
    /// For the next pixel of this row.
    TErrors Carry{};
    // For the next row: under the last pixel that had an error, and one column behind that.
    TErrors Below{};
    TErrors BelowBehind{};
};

/// Null for an unknown kind.
std::unique_ptr<TDitherEngine> CreateDitherEngine(TGIFDitherKind kind, int rowWidth, TColorLookup& lookup);

} // namespace folvanex
