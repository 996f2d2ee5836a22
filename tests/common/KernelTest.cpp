#include "imaging/resample_7.h"

#include <gtest/gtest.h>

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

} // namespace
} // namespace folvanex
