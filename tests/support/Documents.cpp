/*
 * Gives the tests access to what the engine produces: the PDF text, single objects, page contents
 * and imported images. A PDF is written to memory and searched as text; a compressed stream is cut
 * from the raw bytes and inflated before its line ends are changed. The engine comes from the
 * caller, except in the error check, which uses a new one each time.
 */
#include "tests/support/Documents.h"

#include "platform/Zlib.h"

#include <array>

namespace folvanex {
namespace {

std::string_view RawObject(std::string_view pdf, int number) {
    // The leading CR keeps object 5 from being found inside "15 0 obj".
    const std::string header = "\r" + std::to_string(number) + " 0 obj\r";
    if (pdf.find(header) == std::string_view::npos)
        throw std::runtime_error("No object " + std::to_string(number));
    pdf.remove_prefix(pdf.find(header) + header.size());
    // The result is a view into the caller's text, which has to outlive it.
    return pdf.substr(0, pdf.find("endobj\r"));
}

std::string WithLineFeeds(std::string_view text) {
    std::string result;
    for (size_t i = 0; i < text.size(); ++i) {
        // The CR has already become a line feed, so the LF behind it is dropped: CR CR LF gives
        // two line feeds.
        const bool endsCRLF = i > 0 && text[i - 1] == '\r' && text[i] == '\n';
        if (!endsCRLF)
            result += text[i] == '\r' ? '\n' : text[i];
    }
    return result;
}

} // namespace

std::string PDFOf(TFolvane& engine) {
    TMemoryStream stream;
    engine.WritePDF(stream);
    return std::string(AsText(stream.Bytes()));
}

std::string ObjectOf(std::string_view pdf, int number) {
    return WithLineFeeds(RawObject(pdf, number));
}

std::string ContentOf(TFolvane& engine, int page) {
    const std::string pdf = PDFOf(engine);
    // The content is expected in the object numbered one above the page. It is taken raw, since
    // changing line ends would damage compressed data.
    const std::string_view object = RawObject(pdf, engine.GetPage(page)->ObjectNumber + 1);
    const TBytes content = Inflate(AsBytes(object.substr(object.find("stream\r\n") + 8)));
    EXPECT_EQ(std::ranges::count(content, '\n'), 0);
    return WithLineFeeds(AsText(content));
}

TBytes Inflate(TByteSpan compressed) {
    TInflater inflater(compressed);
    TBytes result;
    // A read that returns 0 ends the loop, so output of any length is collected in blocks of up to
    // 4096 bytes.
    std::array<uint8_t, 4096> buffer{};
    while (const size_t count = inflater.Read(buffer))
        result.insert(result.end(), buffer.begin(), buffer.begin() + count);
    return result;
}

void AddPageForImage(TFolvane& engine, int resource) {
    engine.AddPage(0);
    // Pages count from 1, so the count is also the number of the page just added.
    const int page = engine.Pages.Count();
    engine.SetPageWidth(page, engine.GetImageWidth(resource));
    engine.SetPageHeight(page, engine.GetImageHeight(resource));
    engine.ApplyResource(page, resource);
}

const TPDFImageRes& Import(TFolvane& engine, TByteSpan file) {
    // Casting to a reference throws std::bad_cast if the resource is of another type. The result
    // is not a copy, so the engine has to outlive its use.
    return dynamic_cast<const TPDFImageRes&>(*engine.GetResource(engine.AddImageBytes(file)));
}

std::string ImportError(TByteSpan file) {
    TFolvane engine;
    std::string error = ErrorOf([&] { engine.AddImageBytes(file); });
    // A refused image must leave no half-made resource behind.
    EXPECT_EQ(engine.Resources.Count(), error == "no error" ? 1 : 0);
    return error;
}

} // namespace folvanex
