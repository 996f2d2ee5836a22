/*
 * Times the import of image files into PDF pages and measures the memory that it takes. Album
 * turns a file into a workload, which is then compared with a floor: deflating the same streams,
 * inflating and deflating for PNG, or recoding with libtiff for scans. The memory benchmark stands
 * apart: it has no floor and relates the peak of the process to the size of the saved file.
 */
#include "bench/Measure.h"

#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"
#include "platform/File.h"
#include "platform/Zlib.h"

#include <malloc.h>
#include <tiffio.h>

#include <filesystem>
#include <fstream>

namespace folvanex {
namespace {

/// A page for each of the first `count` images of a file, or `count` times its only image.
TWorkload Album(std::u16string_view file, int count = 1) {
    // Only the view is captured, so its characters must outlive the workload; the callers here
    // pass literals.
    return [=](TFolvane& engine) {
        for (int page = 1; page <= count; ++page) {
            engine.AddPage(0);
            engine.SetImageReadNumber(page);
            engine.ApplyResource(page, engine.AddImageFile(file));
        }
    };
}

void IntoFlate(benchmark::State& state, std::u16string_view file, double limit) {
    const std::vector<TBytes> streams = FlateInputsOf(Album(file));
    Compare(
        state, [&] { BuildAndSave(Album(file)); }, [&] { DeflateAll(streams); }, limit);
}

TBytes CompressedRowsOf(const TBytes& png) {
    TByteWriter rows;
    // Starts after the 8-byte signature. Each round takes one chunk, and the Skip(4) steps over
    // the checksum that ends it.
    for (TByteReader in = TByteReader(png, TByteOrder::BigEndian).At(8); !in.AtEnd(); in.Skip(4)) {
        const uint32_t length = in.ReadLongWord();
        if (in.Accept("IDAT"))
            rows.WriteBytes(in.ReadBytes(length));
        else
            in.Skip(4 + length);
    }
    return rows.TakeBytes();
}

void PNGIntoFlate(benchmark::State& state) {
    const std::vector<TBytes> streams = FlateInputsOf(Album(u"photo.png"));
    // The IDAT chunks of a PNG are pieces of one zlib stream, so they must be joined in file order
    // before they can be inflated.
    const TBytes rows = CompressedRowsOf(ReadWholeFile(u"photo.png"));
    const auto inflateAndDeflate = [&] {
        TInflater inflater(rows);
        TBytes buffer(1 << 16);
        // Each read overwrites the buffer, as only the time of inflating matters here.
        while (inflater.Read(buffer) != 0) {
        }
        DeflateAll(streams);
    };
    Compare(
        state, [] { BuildAndSave(Album(u"photo.png")); }, inflateAndDeflate, 1.15);
}

/// Decodes every page of the scans and writes it as one Group 4 strip.
void RecodeWithLibtiff() {
    using TFile = std::unique_ptr<TIFF, decltype(&TIFFClose)>;
    const TFile in(TIFFOpen("scans.tif", "r"), TIFFClose);
    // Closed when the function returns, so finishing the output file is part of the measured time.
    const TFile out(TIFFOpen("out.tif", "w"), TIFFClose);
    TBytes page;
    do {
        uint32_t width = 0;
        uint32_t height = 0;
        TIFFGetField(in.get(), TIFFTAG_IMAGEWIDTH, &width);
        TIFFGetField(in.get(), TIFFTAG_IMAGELENGTH, &height);
        page.resize(TIFFScanlineSize(in.get()) * height);
        tmsize_t size = 0;
        // Strips are laid end to end, with size as the place of the next: after two strips of 1000
        // bytes the third goes to offset 2000. The -1 asks for the whole strip.
        for (uint32_t strip = 0; strip < TIFFNumberOfStrips(in.get()); ++strip)
            size += TIFFReadEncodedStrip(in.get(), strip, &page[size], -1);

        TIFFSetField(out.get(), TIFFTAG_IMAGEWIDTH, width);
        TIFFSetField(out.get(), TIFFTAG_IMAGELENGTH, height);
        // As many rows per strip as the page has makes strip 0 the entire image.
        TIFFSetField(out.get(), TIFFTAG_ROWSPERSTRIP, height);
        TIFFSetField(out.get(), TIFFTAG_BITSPERSAMPLE, 1);
        TIFFSetField(out.get(), TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
        TIFFSetField(out.get(), TIFFTAG_COMPRESSION, COMPRESSION_CCITTFAX4);
        TIFFWriteEncodedStrip(out.get(), 0, page.data(), size);
        // Ends this image and begins an empty one, which is why the tags are set anew for each
        // page.
        TIFFWriteDirectory(out.get());
    } while (TIFFReadDirectory(in.get()));
}

void ScansAgainstLibtiff(benchmark::State& state) {
    Compare(
        state, [] { BuildAndSave(Album(u"scans.tif", 50)); }, RecodeWithLibtiff, 0.7);
}

/// The most memory that this process has held since the last call.
double TakePeakBytes() {
    std::ifstream status("/proc/self/status");
    std::string word;
    // Stops at the label, so that the next word is its number in kB. Without the label the number
    // stays 0.
    while (status >> word && word != "VmHWM:") {
    }
    double kibibytes = 0;
    status >> kibibytes;
    // Comes before the reset below, which lowers the peak only to what is resident at that moment;
    // freed memory still held by the allocator would count towards the next peak.
    malloc_trim(0);
    // On Linux, writing 5 here resets the peak resident size.
    std::ofstream("/proc/self/clear_refs") << 5;
    return kibibytes * 1024;
}

void PeakMemoryOfJPEGs(benchmark::State& state) {
    // Drops the peak left by earlier benchmarks; the result is not needed.
    TakePeakBytes();
    while (state.KeepRunning())
        BuildAndSave(Album(u"photo.jpg", 100));
    // A peak of 150 MB for a saved file of 100 MB gives 1.5.
    state.counters["ratio"] = TakePeakBytes() / static_cast<double>(std::filesystem::file_size("out.pdf"));
    state.counters["limit"] = 2.2;
}

BENCHMARK(PNGIntoFlate)->Apply(FewLongRuns);
BENCHMARK_CAPTURE(IntoFlate, GIF, u"photo.gif", 1.15)->Apply(FewLongRuns);
BENCHMARK_CAPTURE(IntoFlate, TIFF, u"photo.tif", 1.2)->Apply(FewLongRuns);
BENCHMARK(ScansAgainstLibtiff)->Apply(FewLongRuns);
// Runs without FewLongRuns, since that expects a manual time and this benchmark sets none.
BENCHMARK(PeakMemoryOfJPEGs)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace folvanex
