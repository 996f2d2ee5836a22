/*
 * Estimates the quality setting behind a JPEG's quantisation tables by comparing each value with
 * its standard one. ReadTables adds to running sums, so it can be called for several segments, and
 * GetQuality turns their mean into a quality. At least one whole table must have been read before
 * the results mean anything.
 */
#include "imaging/jpeg/QualityEstimator.h"

#include "platform/ByteReader.h"
#include "platform/Numbers.h"

namespace folvanex {
namespace {

constexpr size_t TableSize = 64;

/// For luminance and for chrominance (ITU-T T.81, tables K.1 and K.2), in the zigzag order of a DQT segment.
// clang-format off
constexpr uint8_t StandardTables[2][TableSize] = {
    {
         16,  11,  12,  14,  12,  10,  16,  14,  13,  14,  18,  17,  16,  19,  24,  40,
         26,  24,  22,  22,  24,  49,  35,  37,  29,  40,  58,  51,  61,  60,  57,  51,
         56,  55,  64,  72,  92,  78,  64,  68,  87,  69,  55,  56,  80, 109,  81,  87,
         95,  98, 103, 104, 103,  62,  77, 113, 121, 112, 100, 120,  92, 101, 103,  99,
    },
    {
         17,  18,  18,  24,  21,  24,  47,  26,  26,  47,  99,  66,  56,  66,  99,  99,
         99,  99,  99,  99,  99,  99,  99,  99,  99,  99,  99,  99,  99,  99,  99,  99,
         99,  99,  99,  99,  99,  99,  99,  99,  99,  99,  99,  99,  99,  99,  99,  99,
         99,  99,  99,  99,  99,  99,  99,  99,  99,  99,  99,  99,  99,  99,  99,  99,
    },
};
// clang-format on

} // namespace

void TQualityEstimator::ReadTables(TByteSpan body) {
    TByteReader in(body, TByteOrder::BigEndian);
    while (!in.AtEnd()) {
        const uint8_t precisionAndNumber = in.ReadByte();
        const bool hasWords = precisionAndNumber >> 4 != 0;
        // A truncated table is left out entirely, while those before it still count.
        if (in.Remaining() < TableSize * (hasWords ? 2 : 1))
            return;
        // Even table numbers are compared with the luminance table, odd ones with the chrominance
        // table.
        for (const uint8_t standard : StandardTables[precisionAndNumber & 1]) {
            const int value = hasWords ? in.ReadWord() : in.ReadByte();
            const double percentage = value * 100.0 / standard;
            ++Count;
            Sum += percentage;
            SumOfSquares += percentage * percentage;
            AllOnes = AllOnes && value == 1;
        }
    }
}

int TQualityEstimator::GetQuality() const {
    // Values cannot go below 1, and 1 against a standard 16 is still 6.25 percent, which would
    // pull the result under 100.
    if (AllOnes)
        return 100;
    // Inverts libjpeg's scaling: a mean of 50 gives 75, and 200 gives 25. Both formulas give 50 at
    // a mean of 100.
    return Round(Mean() > 100 ? 5000 / Mean() : (200 - Mean()) / 2);
}

} // namespace folvanex
