/*
 * Holds the program's entry point and the steps that the benchmarks share. Compare alternates the
 * work with its floor and publishes the ratio as a counter beside the limit, without acting on it.
 */
#include "bench/Measure.h"

#include "imaging/Imaging.h"

namespace folvanex {

void BuildAndSave(const TWorkload& workload) {
    TFolvane engine;
    workload(engine);
    engine.SaveToFile(u"out.pdf");
}

std::vector<TBytes> FlateInputsOf(const TWorkload& workload) {
    TFolvane engine;
    workload(engine);
    // Written to memory, so "out.pdf" is left alone.
    TMemoryStream file;
    engine.WritePDF(file);
    return FlateStreamsOf(file.Bytes());
}

void Compare(benchmark::State& state, const std::function<void()>& work, const std::function<void()>& floor,
             double limit) {
    double bestWork = std::numeric_limits<double>::infinity();
    double bestFloor = bestWork;
    while (state.KeepRunning()) {
        const double seconds = SecondsFor(work);
        // Reports the work alone, without the floor. It takes effect through UseManualTime in
        // FewLongRuns.
        state.SetIterationTime(seconds);
        bestWork = std::min(bestWork, seconds);
        bestFloor = std::min(bestFloor, SecondsFor(floor));
    }
    // The best times may come from different rounds: work of 30 and 33 ms over floors of 25 and 24
    // ms gives 30 / 24 = 1.25.
    state.counters["ratio"] = bestWork / bestFloor;
    state.counters["limit"] = limit;
}

void FewLongRuns(benchmark::internal::Benchmark* benchmark) {
    benchmark->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
}

} // namespace folvanex

int main(int argc, char** argv) {
    folvanex::InitializeImaging();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
}
