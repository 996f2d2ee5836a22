#pragma once

#include "platform/Bytes.h"

namespace folvanex {

/// libjpeg makes its quantisation tables by scaling two standard ones with the quality. This works that backwards.
class TQualityEstimator {
public:
    /// Takes the body of a DQT segment.
    void ReadTables(TByteSpan body);

    bool HasTables() const { return Count != 0; }
    /// From 1 to 100, or 0 if no quality fits.
    int GetQuality() const;
    double GetVariance() const { return SumOfSquares / Count - Mean() * Mean(); }

private:
    double Mean() const { return Sum / Count; }

    // Over all values, each as a percentage of its standard value.
    double Count = 0;
    double Sum = 0;
    double SumOfSquares = 0;
    bool AllOnes = true;
};

} // namespace folvanex
