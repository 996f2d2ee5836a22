#include "bench/Measure.h"

#include "imaging/Imaging.h"
#include "platform/Zlib.h"

#define ZLIB_CONST
#include <zlib.h>

#include <array>
#include <chrono>

namespace folvanex {
namespace {

double SecondsFor(const std::function<void()>& action) {
    const auto start = std::chrono::steady_clock::now();
    action();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

void BuildAndSave(const TWorkload& workload) {
    TFolvane engine;
    workload(engine);
    engine.SaveToFile(u"out.pdf");
}

std::vector<TBytes> FlateInputsOf(const TWorkload& workload) {
    TFolvane engine;
    workload(engine);
    TMemoryStream file;
    engine.WritePDF(file);

    const std::string_view pdf = AsText(file.Bytes());
    constexpr std::string_view keyword = "stream\r\n";
    std::vector<TBytes> streams;
    TBytes buffer(1 << 16);
    for (size_t at = 0; (at = pdf.find("/FlateDecode", at)) != std::string_view::npos;) {
        at = pdf.find(keyword, at) + keyword.size();
        TInflater inflater(file.Bytes().subspan(at));
        TBytes& bytes = streams.emplace_back();
        while (const size_t count = inflater.Read(buffer))
            bytes.insert(bytes.end(), buffer.data(), buffer.data() + count);
    }
    return streams;
}

void DeflateAll(const std::vector<TBytes>& streams) {
    std::array<uint8_t, 1 << 16> output{};
    z_stream state{};
    deflateInit(&state, Z_DEFAULT_COMPRESSION);
    for (const TBytes& bytes : streams) {
        deflateReset(&state);
        state.next_in = bytes.data();
        state.avail_in = static_cast<uInt>(bytes.size());
        do {
            state.next_out = output.data();
            state.avail_out = output.size();
        } while (deflate(&state, Z_FINISH) == Z_OK);
    }
    deflateEnd(&state);
}

void Compare(benchmark::State& state, const std::function<void()>& work, const std::function<void()>& floor,
             double limit) {
    double bestWork = std::numeric_limits<double>::infinity();
    double bestFloor = bestWork;
    while (state.KeepRunning()) {
        const double seconds = SecondsFor(work);
        state.SetIterationTime(seconds);
        bestWork = std::min(bestWork, seconds);
        bestFloor = std::min(bestFloor, SecondsFor(floor));
    }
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
