#include "tests/gif/Frames.h"

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <random>

namespace folvanex {
namespace {

// A model of the error diffusion, written from its description rather than from the code, which the tests hold the
// code to index for index.

using TComponents = std::array<int, 3>;

TComponents ComponentsOf(TColor color) {
    return {RedOf(color), GreenOf(color), BlueOf(color)};
}

/// Answers the index of the entry picked for a colour, and the error that picking it leaves.
using TPick = uint8_t (*)(const TComponents& wanted, TComponents& error);

/// The nearest entry of the 216-colour cube.
uint8_t PickFromCube(const TComponents& wanted, TComponents& error) {
    int index = 0;
    for (size_t i = 0; i < wanted.size(); ++i) {
        const int level = (wanted[i] + 3) / 51;
        index = 6 * index + level;
        error[i] = wanted[i] - 51 * level;
    }
    return uint8_t(index);
}

/// The entry of the grey ramp with the colour's brightness. Its steps are so fine that nearly every change to the
/// spread errors changes some index.
uint8_t PickFromGrayRamp(const TComponents& wanted, TComponents& error) {
    const int gray = (77 * wanted[0] + 150 * wanted[1] + 29 * wanted[2]) >> 8;
    for (size_t i = 0; i < wanted.size(); ++i)
        error[i] = wanted[i] - gray;
    return uint8_t(gray);
}

/// Every row of the result, scanned as `pick` went over it.
using TIndexes = std::vector<std::vector<uint8_t>>;

/// Visits the pixels in serpentine order, the first row from the left: `pick(x, y, step)` answers an index, or nothing
/// for a pixel that it passes over; `endRow(step)` follows each row.
template <class Pick, class EndRow>
TIndexes Serpentine(int width, int height, Pick pick, EndRow endRow) {
    TIndexes rows(height, std::vector<uint8_t>(width));
    for (int y = 0; y < height; ++y) {
        const int step = y % 2 == 0 ? 1 : -1;
        for (int x = step > 0 ? 0 : width - 1; x >= 0 && x < width; x += step) {
            if (const std::optional<uint8_t> index = pick(x, y, step))
                rows[y][x] = *index;
        }
        endRow(step);
    }
    return rows;
}

struct TShare {
    int Row;
    /// In the scan direction.
    int Column;
    int Weight;
};

struct TKernel {
    TGIFDitherKind Kind;
    int Divisor;
    std::vector<TShare> Shares;
};

/// Spreads each pixel's error to its neighbours with the kernel's weights.
TIndexes DiffuseWithKernel(const TKernel& kernel, TPick pickEntry, const std::vector<std::vector<TColor>>& picture) {
    const int width = int(picture[0].size());
    // For the current row and those below it, the sums of weighted errors that wait for each column.
    std::vector<std::vector<TComponents>> waiting(4, std::vector<TComponents>(width));
    const auto pick = [&](int x, int y, int step) -> std::optional<uint8_t> {
        TComponents wanted = ComponentsOf(picture[y][x]);
        for (size_t i = 0; i < wanted.size(); ++i) {
            const int sum = waiting[0][x][i];
            wanted[i] = std::clamp(wanted[i] + (sum + kernel.Divisor / 2) / kernel.Divisor, 0, 255);
        }
        TComponents error;
        const uint8_t index = pickEntry(wanted, error);
        for (const TShare& share : kernel.Shares) {
            const int column = x + share.Column * step;
            if (column < 0 || column >= width)
                continue;
            for (size_t i = 0; i < error.size(); ++i)
                waiting[share.Row][column][i] += share.Weight * error[i];
        }
        return index;
    };
    const auto endRow = [&](int) {
        waiting.erase(waiting.begin());
        waiting.emplace_back(width);
    };
    return Serpentine(width, int(picture.size()), pick, endRow);
}

/// Floyd and Steinberg's weights, spread as the renderer does: through one row of sums that moves on only with the
/// pixels that are picked, and that a pick without error leaves as it is. `skip` tells which pixels are passed over.
TIndexes DiffuseLikeTheRenderer(const std::vector<std::vector<TColor>>& picture,
                                const std::function<bool(int x, int y)>& skip) {
    const int width = int(picture[0].size());
    std::vector<TComponents> sums(width + 2);
    int cursor = 0;
    TComponents carry{};
    TComponents below{};
    TComponents belowBehind{};
    const auto pick = [&](int x, int y, int step) -> std::optional<uint8_t> {
        if (skip(x, y))
            return std::nullopt;
        TComponents wanted = ComponentsOf(picture[y][x]);
        for (size_t i = 0; i < wanted.size(); ++i)
            wanted[i] = std::clamp(wanted[i] + (sums[cursor][i] + carry[i] + 8) / 16, 0, 255);
        TComponents error;
        const uint8_t index = PickFromCube(wanted, error);
        for (size_t i = 0; i < error.size(); ++i) {
            const int e = error[i];
            carry[i] = 7 * e;
            if (e == 0)
                continue;
            sums[cursor][i] = belowBehind[i] + 3 * e;
            belowBehind[i] = below[i] + 5 * e;
            below[i] = e;
        }
        cursor += step;
        return index;
    };
    const auto endRow = [&](int step) {
        sums[cursor] = belowBehind;
        carry = below = belowBehind = {};
        cursor = step > 0 ? width + 1 : 0;
    };
    return Serpentine(width, int(picture.size()), pick, endRow);
}

/// Colours with large errors towards the cube, so that every weight counts.
std::vector<std::vector<TColor>> Noise(int width, int height, unsigned seed) {
    std::minstd_rand random(seed);
    std::vector<std::vector<TColor>> picture(height);
    for (auto& row : picture) {
        for (int x = 0; x < width; ++x)
            row.push_back(MakeColor(uint8_t(random()), uint8_t(random()), uint8_t(random())));
    }
    return picture;
}

TIndexes IndexesOf(const TBitmap& bitmap) {
    TIndexes rows;
    for (int y = 0; y < bitmap.GetHeight(); ++y)
        rows.push_back(ToBytes(bitmap.ScanLine(y)));
    return rows;
}

TEST(GIFDithering, EachKernelSpreadsItsWeights) {
    // Offsets are in the scan direction.
    // clang-format off
    const TKernel kernels[] = {
        {dkStucki, 42, {{0, 1, 8}, {0, 2, 4}, {1, -2, 2}, {1, -1, 4}, {1, 0, 8}, {1, 1, 4}, {1, 2, 2},
                        {2, -2, 1}, {2, -1, 2}, {2, 0, 4}, {2, 1, 2}, {2, 2, 1}}},
        {dkSierra, 32, {{0, 1, 5}, {0, 2, 3}, {1, -2, 2}, {1, -1, 4}, {1, 0, 5}, {1, 1, 4}, {1, 2, 2},
                        {2, -1, 2}, {2, 0, 3}, {2, 1, 2}}},
        {dkJarvisJudiceNinke, 48, {{0, 1, 7}, {0, 2, 5}, {1, -2, 3}, {1, -1, 5}, {1, 0, 7}, {1, 1, 5}, {1, 2, 3},
                                   {2, -2, 1}, {2, -1, 3}, {2, 0, 5}, {2, 1, 3}, {2, 2, 1}}},
        {dkBurkes, 32, {{0, 1, 8}, {0, 2, 4}, {1, -2, 2}, {1, -1, 4}, {1, 0, 8}, {1, 1, 4}, {1, 2, 2}}},
        {dkStevensonArce, 200, {{0, 2, 32}, {1, -3, 12}, {1, -1, 26}, {1, 1, 30}, {1, 3, 16}, {2, -2, 12},
                                {2, 0, 26}, {2, 2, 12}, {3, -3, 5}, {3, -1, 12}, {3, 1, 12}, {3, 3, 5}}},
    };
    // clang-format on
    const std::vector<std::vector<TColor>> picture = Noise(11, 7, 3);
    TBitmap bitmap(pf24bit, 11, 7);
    for (int y = 0; y < 7; ++y)
        bitmap.SetRowColors(y, 0, picture[y]);

    const struct {
        TGIFReduction Reduction;
        TPick Pick;
    } lookups[] = {{rdCube216, PickFromCube}, {rdGrayRamp, PickFromGrayRamp}};
    for (const auto& [reduction, pick] : lookups) {
        for (const TKernel& kernel : kernels) {
            EXPECT_EQ(IndexesOf(ReduceBitmapColors(bitmap, reduction, kernel.Kind, 8, {})),
                      DiffuseWithKernel(kernel, pick, picture))
                << "dither " << int{kernel.Kind} << ", reduction " << int{reduction};
        }
    }
    EXPECT_EQ(IndexesOf(ReduceBitmapColors(bitmap, rdCube216, dkFloydSteinberg, 8, {})),
              DiffuseLikeTheRenderer(picture, [](int, int) { return false; }));
}

TEST(GIFDithering, APaletteScreenDiffusesPastTransparentPixels) {
    const TScopedScreenDepth screen(8);
    constexpr int width = 9;
    constexpr int height = 6;
    const std::vector<std::vector<TColor>> table = Noise(16, 1, 5);
    TGIFImage image;
    image.GlobalColors().ImportPalette(table[0]);
    auto frame = std::make_unique<TGIFSubImage>(image);
    frame->SetBounds({0, 0, width, height});
    std::minstd_rand random(7);
    for (uint8_t& pixel : frame->GetPixels())
        pixel = uint8_t(random() % 16);
    constexpr uint8_t transparent = 4;
    frame->MakeTransparent(transparent);
    image.Add(std::move(frame));
    const TGIFSubImage& added = image.Frames[0];

    std::vector<std::vector<TColor>> picture(height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            picture[y].push_back(table[0][added.GetPixels()[y * width + x]]);
    }
    const auto isTransparent = [&](int x, int y) { return added.GetPixels()[y * width + x] == transparent; };
    TIndexes expected = DiffuseLikeTheRenderer(picture, isTransparent);
    // The cube index of the transparent colour, rounded, and one more.
    const TComponents color = ComponentsOf(table[0][transparent]);
    const int fill = (36 * color[0] + 25) / 51 + (6 * color[1] + 25) / 51 + color[2] / 51 + 1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (isTransparent(x, y))
                expected[y][x] = uint8_t(fill);
        }
    }
    EXPECT_EQ(IndexesOf(*image.Frames[0].GetBitmap()), expected);
}

} // namespace
} // namespace folvanex
