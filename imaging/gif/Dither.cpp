/*
 * Matches pixels to palette entries and passes the error of each pick on to pixels not yet
 * scanned. The base class keeps the scan position; the derived classes hand their gathered errors
 * to PickCorrected, which corrects the colour, matches it and gives back the new error to spread.
 * Sums are stored multiplied by their weights and divided only when used. EndRow must follow each
 * row, as it turns the scan and moves the stored errors along with it.
 */
#include "imaging/gif/Dither.h"

#include <algorithm>

namespace folvanex {
namespace {

constexpr int KernelRows = 4;
/// The columns on either side of the pixel.
constexpr int KernelReach = 3;

/// The shares of a pixel's error for its neighbours. The pixel is in the middle of the first row, scanned from the
/// left.
using TKernel = std::array<std::array<int, 2 * KernelReach + 1>, KernelRows>;

// The weights add up to 42, which the ditherer computes as its divisor. The fourth row is left out
// and so is all zeros.
constexpr TKernel StuckiKernel{{
    {0, 0, 0, 0, 8, 4, 0},
    {0, 2, 4, 8, 4, 2, 0},
    {0, 1, 2, 4, 2, 1, 0},
}};

constexpr TKernel SierraKernel{{
    {0, 0, 0, 0, 5, 3, 0},
    {0, 2, 4, 5, 4, 2, 0},
    {0, 0, 2, 3, 2, 0, 0},
}};

constexpr TKernel JarvisJudiceNinkeKernel{{
    {0, 0, 0, 0, 7, 5, 0},
    {0, 3, 5, 7, 5, 3, 0},
    {0, 1, 3, 5, 3, 1, 0},
}};

// Uses all four rows, with a total of 200. The very next pixel gets nothing; the 32 goes two
// columns ahead.
constexpr TKernel StevensonArceKernel{{
    {0, 0, 0, 0, 0, 32, 0},
    {12, 0, 26, 0, 30, 0, 16},
    {0, 12, 0, 26, 0, 12, 0},
    {5, 0, 12, 0, 12, 0, 5},
}};

constexpr TKernel BurkesKernel{{
    {0, 0, 0, 0, 8, 4, 0},
    {0, 2, 4, 8, 4, 2, 0},
}};

class TKernelDitherer : public TDitherEngine {
public:
    TKernelDitherer(int rowWidth, TColorLookup& lookup, const TKernel& kernel) : TDitherEngine(rowWidth, lookup) {
        for (int row = 0; row < KernelRows; ++row) {
            // A row of 10 pixels gets 16 slots, with column 0 in slot 3. A share three columns
            // behind it then lands in slot 0, so Spread needs no bounds check.
            Rows[row].resize(rowWidth + 2 * KernelReach);
            for (int offset = -KernelReach; offset <= KernelReach; ++offset) {
                const int weight = kernel[row][offset + KernelReach];
                if (weight != 0)
                    Shares.push_back({row, offset, weight});
                Divisor += weight;
            }
        }
    }

    TColorMatch PickColor(TColor color) override {
        // Taken before the pick, which moves the scan column.
        const int cursor = GetScanColumn() + KernelReach;
        // A copy, because PickCorrected replaces the sums with the new error.
        TErrors errors = Rows[0][cursor];
        const TColorMatch match = PickCorrected(color, errors, Divisor);
        Spread(cursor, errors);
        return match;
    }

    void EndRow() override {
        // The finished row is emptied and becomes the furthest one ahead, while the row below it
        // moves up to be the current one.
        std::ranges::fill(Rows[0], TErrors{});
        std::rotate(Rows.begin(), Rows.begin() + 1, Rows.end());
        TDitherEngine::EndRow();
    }

private:
    struct TShare {
        int Row;
        int Offset;
        int Weight;
    };

    void Spread(int cursor, const TErrors& errors) {
        for (const TShare& share : Shares) {
            // Multiplying by ScanStep mirrors the kernel on rows scanned from the right: from slot
            // 8, an offset of 2 leads to slot 10 or to slot 6.
            TErrors& sums = Rows[share.Row][cursor + share.Offset * ScanStep];
            for (size_t i = 0; i < sums.size(); ++i)
                sums[i] += errors[i] * share.Weight;
        }
    }

    std::vector<TShare> Shares;
    int Divisor = 0;
    /// The errors waiting for this row and the following ones, with margins that take what falls over the edges.
    std::array<std::vector<TErrors>, KernelRows> Rows;
};

} // namespace

TColorMatch TDitherEngine::PickColor(TColor color) {
    SkipColumn();
    return ColorLookup.Match(color);
}

void TDitherEngine::EndRow() {
    ScanStep = -ScanStep;
    ScanColumn = ScanStep > 0 ? 0 : RowWidth - 1;
}

TColorMatch TDitherEngine::PickCorrected(TColor color, TErrors& errors, int divisor) {
    // Half the divisor is added for rounding: with a divisor of 16, a sum of 40 adds 3 to the
    // component.
    const auto correct = [divisor](int component, int error) {
        return static_cast<uint8_t>(std::clamp(component + (error + divisor / 2) / divisor, 0, 255));
    };
    const uint8_t red = correct(RedOf(color), errors[0]);
    const uint8_t green = correct(GreenOf(color), errors[1]);
    const uint8_t blue = correct(BlueOf(color), errors[2]);
    // Named with its class to bypass the override, which would call this method again without end.
    const TColorMatch match = TDitherEngine::PickColor(MakeColor(red, green, blue));
    // Measured from the clamped colour, so whatever the clamp cut off is dropped and cannot build
    // up.
    errors = {red - RedOf(match.Color), green - GreenOf(match.Color), blue - BlueOf(match.Color)};
    return match;
}

TColorMatch TFloydSteinbergDitherer::PickColor(TColor color) {
    TErrors& stored = RowErrors[ErrorCursor];
    TErrors errors{stored[0] + Carry[0], stored[1] + Carry[1], stored[2] + Carry[2]};
    const TColorMatch match = PickCorrected(color, errors, 16);
    for (size_t i = 0; i < errors.size(); ++i) {
        // Set even when the error is 0, so that an old carry does not travel further.
        Carry[i] = 7 * errors[i];
        if (errors[i] == 0)
            continue;
        // The shares are 3 behind, 5 below and 1 ahead. A sum passes from Below to BelowBehind and
        // then into the row, collecting one share at each step.
        stored[i] = BelowBehind[i] + 3 * errors[i];
        BelowBehind[i] = Below[i] + 5 * errors[i];
        Below[i] = errors[i];
    }
    ErrorCursor += ScanStep;
    return match;
}

void TFloydSteinbergDitherer::EndRow() {
    // Sums reach the row one pixel late, so the last one is still waiting here. It must be stored
    // before the reset and before the cursor moves.
    RowErrors[ErrorCursor] = BelowBehind;
    Carry = Below = BelowBehind = {};
    TDitherEngine::EndRow();
    ErrorCursor = ScanStep > 0 ? 0 : RowWidth + 1;
}

std::unique_ptr<TDitherEngine> CreateDitherEngine(TGIFDitherKind kind, int rowWidth, TColorLookup& lookup) {
    switch (kind) {
    case dkNearest: return std::make_unique<TDitherEngine>(rowWidth, lookup);
    case dkFloydSteinberg: return std::make_unique<TFloydSteinbergDitherer>(rowWidth, lookup);
    case dkStucki: return std::make_unique<TKernelDitherer>(rowWidth, lookup, StuckiKernel);
    case dkSierra: return std::make_unique<TKernelDitherer>(rowWidth, lookup, SierraKernel);
    case dkJarvisJudiceNinke: return std::make_unique<TKernelDitherer>(rowWidth, lookup, JarvisJudiceNinkeKernel);
    case dkStevensonArce: return std::make_unique<TKernelDitherer>(rowWidth, lookup, StevensonArceKernel);
    case dkBurkes: return std::make_unique<TKernelDitherer>(rowWidth, lookup, BurkesKernel);
    }
    return nullptr;
}

} // namespace folvanex
