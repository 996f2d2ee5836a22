#pragma once

#include "bench/Yardstick.h"
#include "engine/Folvane.h"

#include <benchmark/benchmark.h>

#include <functional>

namespace folvanex {

// The benchmarks run in the folder that holds the inputs which scripts/bench made.

/// Builds a document in the engine that it is given.
using TWorkload = std::function<void(TFolvane&)>;

/// Builds the document, saves it as "out.pdf" and releases it.
void BuildAndSave(const TWorkload& workload);

/// The uncompressed bytes of every Flate stream that the workload's PDF holds.
std::vector<TBytes> FlateInputsOf(const TWorkload& workload);

/// Times the two in turn, and reports the ratio of their best times next to its limit.
void Compare(benchmark::State& state, const std::function<void()>& work, const std::function<void()>& floor,
             double limit);

/// The options that every timed benchmark here wants.
void FewLongRuns(benchmark::internal::Benchmark* benchmark);

} // namespace folvanex
