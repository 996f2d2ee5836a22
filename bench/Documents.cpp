/*
 * Times the building and saving of whole documents. Two workloads, wrapped text and drawn shapes,
 * are set against zlib deflating the same uncompressed streams. A third benchmark sets a report
 * against one with a tenth of its pages, so that cost growing faster than the page count shows in
 * the ratio.
 */
#include "bench/Measure.h"
#include "bench/Report.h"

#include <random>

namespace folvanex {
namespace {

void BuildShapes(TFolvane& engine) {
    // The fixed seed makes each build draw the same shapes, so the streams gathered beforehand
    // match the timed runs.
    std::minstd_rand random(1);
    // Draws in hundredths: length(40) takes random() % 4000 and gives 0 to 39.99.
    const auto length = [&random](unsigned range) { return static_cast<double>(random() % (range * 100)) / 100; };
    for (int page = 1; page <= 100; ++page) {
        engine.AddPage(0);
        engine.ApplyResource(page, engine.CreateGraphic());
        for (int i = 0; i < 2000; ++i) {
            const double x = length(595);
            const double y = length(842);
            const double size = length(40);
            switch (i % 3) {
            case 0: engine.DrawLine(x, y, x + size, length(842)); break;
            case 1: engine.Rectangle(x, y, x + size, y + length(40)); break;
            default: engine.Circle(x, y, size);
            }
        }
    }
}

TWorkload Report(int pages) {
    return [pages](TFolvane& engine) {
        // Made on the first call and shared by later ones, whatever their page count.
        static const std::vector<std::u16string> paragraphs = ReportParagraphs();
        WriteReport(engine, paragraphs, u"/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf", pages);
    };
}

void AgainstZlib(benchmark::State& state, const TWorkload& workload, double limit) {
    const std::vector<TBytes> streams = FlateInputsOf(workload);
    Compare(
        state, [&] { BuildAndSave(workload); }, [&] { DeflateAll(streams); }, limit);
}

void TenTimesThePages(benchmark::State& state) {
    // Time in proportion to pages gives a ratio near 10, so 12 allows a fifth more.
    Compare(
        state, [] { BuildAndSave(Report(20'000)); }, [] { BuildAndSave(Report(2'000)); }, 12);
}

BENCHMARK_CAPTURE(AgainstZlib, TextReport, Report(2'000), 1.5)->Apply(FewLongRuns);
BENCHMARK_CAPTURE(AgainstZlib, Shapes, BuildShapes, 1.25)->Apply(FewLongRuns);
BENCHMARK(TenTimesThePages)->Apply(FewLongRuns);

} // namespace
} // namespace folvanex
