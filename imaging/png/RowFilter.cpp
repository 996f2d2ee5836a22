/*
 * Undoes the five PNG filters and applies the Paeth one. The current row and the one above swap
 * buffers at each step, so no row is copied. The caller takes a row, fills it and then unfilters
 * it or takes its differences before moving on; the finished pixels left behind serve the next
 * row's predictions.
 */
#include "imaging/png/RowFilter.h"

#include <algorithm>
#include <cstdlib>

namespace folvanex {
namespace {

/// Adds `predict(left, above, upperLeft)` to every byte. With the pixel size fixed, the pixel to the left stays in
/// registers.
template <size_t PixelSize, class Predict>
void AddPredictions(TWritableSpan row, TByteSpan above, Predict predict) {
    std::array<uint8_t, PixelSize> left{};
    for (size_t x = PixelSize; x < row.size(); x += PixelSize) {
        for (size_t i = 0; i < PixelSize; ++i) {
            // Sums wrap at 256, as PNG requires: 200 plus a prediction of 100 gives 44.
            left[i] = static_cast<uint8_t>(row[x + i] + predict(left[i], above[x + i], above[x + i - PixelSize]));
            row[x + i] = left[i];
        }
    }
}

template <size_t PixelSize>
void UnfilterRow(TFilterType type, TWritableSpan row, TByteSpan above) {
    const auto add = [&](auto predict) { AddPredictions<PixelSize>(row, above, predict); };
    switch (type) {
    case TFilterType::None: return;
    case TFilterType::Sub: return add([](uint8_t a, uint8_t, uint8_t) { return a; });
    case TFilterType::Up: return add([](uint8_t, uint8_t b, uint8_t) { return b; });
    // The sum is an int, so it does not wrap before it is halved: 200 and 100 give 150.
    case TFilterType::Average: return add([](uint8_t a, uint8_t b, uint8_t) { return (a + b) / 2; });
    case TFilterType::Paeth: return add([](uint8_t a, uint8_t b, uint8_t c) { return PaethPredictor(a, b, c); });
    }
    // The type is a byte cast from the file, so values above 4 can get here.
    RefusePNG();
}

} // namespace

// Written as two selections, because a processor cannot predict branches on a photograph's noise.
uint8_t PaethPredictor(uint8_t left, uint8_t above, uint8_t upperLeft) {
    // These are the distances from left + above - upperLeft, simplified. For 10, 20 and 12 the
    // estimate is 18 and the distances are 8, 2 and 6, so `above` wins.
    const int toLeft = std::abs(above - upperLeft);
    const int toAbove = std::abs(left - upperLeft);
    const int toUpperLeft = std::abs(left + above - 2 * upperLeft);
    const uint8_t nearer = toLeft <= toAbove ? left : above;
    return std::min(toLeft, toAbove) <= toUpperLeft ? nearer : upperLeft;
}

// The initialisers build on one another, so the members must stay declared in this order.
TRowFilter::TRowFilter(const TPNGRowSize& size)
    : BytesPerPixel(size.BytesPerPixel), Row(CheckedSize(BytesPerPixel + size.RowBytes)), Above(Row.size()) {}

TWritableSpan TRowFilter::NextRow() {
    Row.swap(Above);
    return TWritableSpan(Row).subspan(BytesPerPixel);
}

void TRowFilter::Unfilter(TFilterType type) {
    switch (BytesPerPixel) {
    case 1: return UnfilterRow<1>(type, Row, Above);
    case 2: return UnfilterRow<2>(type, Row, Above);
    case 3: return UnfilterRow<3>(type, Row, Above);
    case 4: return UnfilterRow<4>(type, Row, Above);
    case 6: return UnfilterRow<6>(type, Row, Above);
    default: return UnfilterRow<8>(type, Row, Above);
    }
}

void TRowFilter::ApplyPaeth(TWritableSpan filtered) const {
    // Predictions need the raw pixels, so the differences go to another buffer and `Row` stays
    // intact for the next row.
    for (size_t left = 0, x = BytesPerPixel; x < Row.size(); ++left, ++x)
        filtered[left] = static_cast<uint8_t>(Row[x] - PaethPredictor(Row[left], Above[x], Above[left]));
}

} // namespace folvanex
