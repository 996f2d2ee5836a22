#include "bench/Measure.h"

#include <random>

namespace folvanex {
namespace {

/// Sentences of ordinary words, each a little longer than four lines of the report.
std::vector<std::u16string> MakeParagraphs(size_t count) {
    constexpr std::u16string_view words[] = {
        u"the",     u"of",       u"and",     u"account", u"balance",  u"quarter", u"increase", u"was",
        u"against", u"customer", u"in",      u"region",  u"delivery", u"total",   u"which",    u"for",
        u"a",       u"invoice",  u"payment", u"by",      u"northern", u"year",    u"forecast", u"to",
        u"margin",  u"remains",  u"our",     u"stock",   u"with",     u"order",   u"expected", u"cost"};
    std::minstd_rand random(1);
    std::vector<std::u16string> paragraphs(count);
    for (std::u16string& paragraph : paragraphs) {
        while (paragraph.size() < 470)
            paragraph.append(words[random() % std::size(words)]).append(u" ");
    }
    return paragraphs;
}

/// Each page has 50 wrapped lines, 20 rules and the one logo.
void BuildReport(TFolvane& engine, int pages) {
    static const std::vector<std::u16string> paragraphs = MakeParagraphs(997);
    const int logo = engine.AddImageFile(u"logo.png");
    const int font = engine.AddFont(u"/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf");
    engine.SetEmbedFont(font, true);
    for (int page = 1; page <= pages; ++page) {
        engine.AddPage(0);
        const int text = engine.CreateText();
        engine.SetTextFont(font);
        engine.SetTextMaxWidth(480);
        for (int i = 0; i < 10; ++i)
            engine.WriteText(paragraphs[(page * 10 + i) % paragraphs.size()]);
        const int rules = engine.CreateGraphic();
        for (int i = 0; i < 20; ++i)
            engine.DrawLine(56, 100 + i * 31.5, 536, 100 + i * 31.5);
        engine.Locate(page, engine.ApplyResource(page, logo), 56, 820);
        engine.Locate(page, engine.ApplyResource(page, text), 56, 740);
        engine.ApplyResource(page, rules);
    }
}

void BuildShapes(TFolvane& engine) {
    std::minstd_rand random(1);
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
    return [pages](TFolvane& engine) { BuildReport(engine, pages); };
}

void AgainstZlib(benchmark::State& state, const TWorkload& workload, double limit) {
    const std::vector<TBytes> streams = FlateInputsOf(workload);
    Compare(
        state, [&] { BuildAndSave(workload); }, [&] { DeflateAll(streams); }, limit);
}

void TenTimesThePages(benchmark::State& state) {
    Compare(
        state, [] { BuildAndSave(Report(20'000)); }, [] { BuildAndSave(Report(2'000)); }, 12);
}

BENCHMARK_CAPTURE(AgainstZlib, TextReport, Report(2'000), 1.5)->Apply(FewLongRuns);
BENCHMARK_CAPTURE(AgainstZlib, Shapes, BuildShapes, 1.25)->Apply(FewLongRuns);
BENCHMARK(TenTimesThePages)->Apply(FewLongRuns);

} // namespace
} // namespace folvanex
