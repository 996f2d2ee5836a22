#include "imaging/resample_7.h"

#include <gtest/gtest.h>

#include <tuple>

namespace folvanex {
namespace {

TEST(Kernels, PeakAtZeroSumToOneAndEndAtTheirWidth) {
    constexpr std::array<double, 7> peaks{1, 1, 1, 0.75, 2.0 / 3, 1, 8.0 / 9};
    for (size_t i = 0; i < KernelTable.size(); ++i) {
        const TKernel& kernel = KernelTable[i];
        SCOPED_TRACE(kernel.Name);
        EXPECT_NEAR(kernel.Function(0), peaks[i], 1e-6);
        EXPECT_EQ(kernel.Function(-kernel.Width), 0);
        EXPECT_EQ(kernel.Function(kernel.Width + 0.01F), 0);
        for (const float offset : {0.1F, 0.5F, 0.75F}) {
            float sum = 0;
            for (int pixel = -4; pixel <= 4; ++pixel)
                sum += kernel.Function(static_cast<float>(pixel) + offset);
            EXPECT_NEAR(sum, 1, kernel.Function == Lanczos3Kernel ? 0.01 : 1e-6);
        }
    }
    EXPECT_EQ(BoxKernel(0.5), 1);
}

// Worked out step by step apart from our code, rounding each power and partial product to a float. A kernel that
// computes these more precisely gets other last bits.
TEST(Kernels, RoundTheirIntermediateValuesToFloats) {
    const std::tuple<TKernelFunction, float, float> cases[] = {
        {BSplineKernel, 0.13F, 0x1.4d3e32p-1F},    {BSplineKernel, -0.8F, 0x1.21735cp-2F},
        {MitchellKernel, 0.1F, 0x1.bd77ecp-1F},    {MitchellKernel, 1.25F, -0x1.7fffe4p-6F},
        {MitchellKernel, 1.99F, -0x1.171c72p-15F},
    };
    for (const auto& [kernel, x, weight] : cases)
        EXPECT_EQ(kernel(x), weight) << x;
}

} // namespace
} // namespace folvanex
