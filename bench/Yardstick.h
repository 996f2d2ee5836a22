#pragma once

#include "platform/Bytes.h"

#include <chrono>
#include <vector>

namespace folvanex {

/// The uncompressed bytes of every Flate stream that a PDF file holds.
std::vector<TBytes> FlateStreamsOf(TByteSpan pdf);

/// zlib alone at its default level, with one state and one output buffer for all streams.
void DeflateAll(const std::vector<TBytes>& streams);

template <class Action>
double SecondsFor(const Action& action) {
    const auto start = std::chrono::steady_clock::now();
    action();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace folvanex
