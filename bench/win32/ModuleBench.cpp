// Usage: module_bench FONT-FILE MODULE...
// Writes the report through each module in turn, round after round, in the folder that holds logo.png, and prints for
// each the ratio of its time to that of zlib alone on the same streams, measured just after it. Taking turns within
// one process lets two builds of the module be compared under the same conditions.

#include "bench/Report.h"
#include "bench/Yardstick.h"
#include "platform/File.h"
#include "platform/activex/COM.h"
#include "platform/win32/GDI.h"

#include <FolvaneX.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <limits>

namespace folvanex {
namespace {

constexpr int Rounds = 10;
constexpr int Pages = 2'000;
constexpr std::u16string_view Output = u"out.pdf";

/// A module loaded by hand, so that several builds of it can live in one process without being registered.
class TModule {
public:
    explicit TModule(const std::filesystem::path& file) : Handle(CheckGDIHandle(LoadLibraryW(file.c_str()))) {
        const auto getClassObject = reinterpret_cast<decltype(DllGetClassObject)*>(
            reinterpret_cast<void (*)()>(CheckGDIHandle(GetProcAddress(Handle.get(), "DllGetClassObject"))));
        OleCheck(getClassObject(__uuidof(PDFDoc), IID_PPV_ARGS(Factory.GetAddressOf())));
    }

    const TOwnedHandle<HMODULE, FreeLibrary> Handle;
    TComPtr<IClassFactory> Factory;
};

/// A control of a module, behind the names of the engine's members that the report uses.
class TModuleDocument {
public:
    explicit TModuleDocument(const TModule& module) {
        OleCheck(module.Factory->CreateInstance(nullptr, IID_PPV_ARGS(Doc.GetAddressOf())));
    }

    int AddImageFile(std::u16string_view name) { return Number(Doc->AddImageFile(MakeBSTR(name).get(), &Out)); }
    int AddFont(std::u16string_view name) { return Number(Doc->AddFont(MakeBSTR(name).get(), &Out)); }
    void SetEmbedFont(int font, bool value) {
        OleCheck(Doc->put_EmbedFont(font, value ? VARIANT_TRUE : VARIANT_FALSE));
    }
    void AddPage(int size) { OleCheck(Doc->AddPage(size)); }
    int CreateText() { return Number(Doc->CreateText(&Out)); }
    void SetTextFont(int font) { OleCheck(Doc->put_TextFont(font)); }
    void SetTextMaxWidth(double width) { OleCheck(Doc->put_TextMaxWidth(width)); }
    void WriteText(const TOwnedBSTR& text) { OleCheck(Doc->WriteText(text.get())); }
    int CreateGraphic() { return Number(Doc->CreateGraphic(&Out)); }
    void DrawLine(double x1, double y1, double x2, double y2) { OleCheck(Doc->DrawLine(x1, y1, x2, y2)); }
    int ApplyResource(int page, int resource) { return Number(Doc->ApplyResource(page, resource, &Out)); }
    void Locate(int page, int index, double x, double y) { OleCheck(Doc->Locate(page, index, x, y)); }
    void SaveToFile(std::u16string_view name) { OleCheck(Doc->SaveToFile(MakeBSTR(name).get())); }

private:
    int Number(HRESULT status) const {
        OleCheck(status);
        return Out;
    }

    TComPtr<IPDFDoc> Doc;
    LONG Out = 0;
};

/// The host's strings, made before the clock starts, as a script has them.
std::vector<TOwnedBSTR> Paragraphs() {
    std::vector<TOwnedBSTR> paragraphs;
    for (const std::u16string& paragraph : ReportParagraphs())
        paragraphs.push_back(MakeBSTR(paragraph));
    return paragraphs;
}

void WriteAndSave(const TModule& module, const std::vector<TOwnedBSTR>& paragraphs, std::u16string_view font) {
    TModuleDocument document(module);
    WriteReport(document, paragraphs, font, Pages);
    document.SaveToFile(Output);
}

std::vector<TBytes> SavedStreams() {
    TFileStream file(Output, TFileMode::Read);
    return FlateStreamsOf(TStreamContents(file).Bytes());
}

void Run(std::u16string_view font, const std::vector<std::unique_ptr<TModule>>& modules) {
    const std::vector<TOwnedBSTR> paragraphs = Paragraphs();
    WriteAndSave(*modules.front(), paragraphs, font);
    const std::vector<TBytes> streams = SavedStreams();

    std::vector<double> bestWork(modules.size(), std::numeric_limits<double>::infinity());
    double bestFloor = bestWork.front();
    for (int round = 1; round <= Rounds; ++round) {
        std::printf("round %d:", round);
        for (size_t i = 0; i < modules.size(); ++i) {
            const double work = SecondsFor([&] { WriteAndSave(*modules[i], paragraphs, font); });
            const double floor = SecondsFor([&] { DeflateAll(streams); });
            bestWork[i] = std::min(bestWork[i], work);
            bestFloor = std::min(bestFloor, floor);
            std::printf(" %.3f", work / floor);
        }
        std::printf("\n");
        std::fflush(stdout);
    }
    std::printf("best:");
    for (const double work : bestWork)
        std::printf(" %.3f", work / bestFloor);
    std::printf("   (the best time of each module over the best of zlib alone, %.3f s)\n", bestFloor);
}

} // namespace
} // namespace folvanex

int main(int argc, char** argv) {
    using namespace folvanex;
    if (argc < 3) {
        std::fprintf(stderr, "Usage: module_bench FONT-FILE MODULE...\n");
        return 2;
    }
    OleInitialize(nullptr);
    try {
        std::vector<std::unique_ptr<TModule>> modules;
        for (int i = 2; i < argc; ++i) {
            std::printf("module %d: %s\n", i - 1, argv[i]);
            modules.push_back(std::make_unique<TModule>(argv[i]));
        }
        std::fflush(stdout);
        Run(std::filesystem::path(argv[1]).u16string(), modules);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    OleUninitialize();
}
