/*
 * Judges PDF files with independent command-line tools and turns what they print into assertion
 * results, rectangles or pixels. The two checkers treat any text from their tool as a failure. The
 * functions that return positions pick them out with regular expressions, while the pixel
 * functions send a one-image document through an extractor and read the result back as PPM.
 */
#include "tests/support/posix/PDFTools.h"

#include <regex>

namespace folvanex {

testing::AssertionResult PassesQPDF(std::string_view pdf) {
    const TTempFolder folder;
    folder.Write("in.pdf", AsBytes(pdf));
    // The shell stops at the first failing command, so the || keeps a complaint from raising. The
    // exit status joins the report, and even a silent failure leaves text to return.
    const std::string complaints = RunTool(folder, R"(
        qpdf --check in.pdf >/dev/null 2>report || echo "exit status $?" >>report
        cat report)");
    return complaints.empty() ? testing::AssertionSuccess() : testing::AssertionFailure() << complaints;
}

testing::AssertionResult PassesMuPDF(std::string_view pdf) {
    const TTempFolder folder;
    folder.Write("in.pdf", AsBytes(pdf));
    // Debian's MuPDF has no colour management, and would say so on every run.
    const std::string complaints = RunTool(folder, "mutool draw -q -N -o /dev/null in.pdf 2>&1");
    return complaints.empty() ? testing::AssertionSuccess() : testing::AssertionFailure() << complaints;
}

std::vector<TLinkRectangle> LinkRectangles(std::string_view pdf) {
    // This follows the exact key order and line ends of our writer. An annotation with fractional
    // coordinates or another layout is passed over without an error.
    const std::regex annotation(R"(/URI \(([^)]*)\)/S /URI >> \r/Type /Annot \r/Subtype /Link \r)"
                                R"(/Rect \[ (-?\d+) (-?\d+) (-?\d+) (-?\d+) \])");
    std::vector<TLinkRectangle> links;
    for (std::cregex_iterator it(pdf.begin(), pdf.end(), annotation), end; it != end; ++it) {
        const auto coordinate = [&](int group) { return std::stod((*it)[group]); };
        links.push_back({(*it)[1].str(), {coordinate(2), coordinate(3), coordinate(4), coordinate(5)}});
    }
    return links;
}

std::multimap<std::string, TPageBox> WordBoxes(const TTempFolder& folder, const std::string& file) {
    const std::regex word(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    const std::string page = RunTool(folder, "pdftotext -bbox " + file + " -");
    std::multimap<std::string, TPageBox> words;
    for (std::sregex_iterator it(page.begin(), page.end(), word), end; it != end; ++it) {
        const auto coordinate = [&](int group) { return std::stod((*it)[group]); };
        // The tool measures down from the top, so the page height of 842 points turns the values
        // round: yMin 100 and yMax 112 become Top 742 and Bottom 730.
        words.emplace((*it)[5].str(), TPageBox{coordinate(1), 842 - coordinate(4), coordinate(3), 842 - coordinate(2)});
    }
    return words;
}

TBitmap PixelsInPDF(TFolvane& engine, TByteSpan file, TPDFReader reader) {
    // Pages left from earlier use would add their own images to the extraction.
    engine.DeleteAllPages();
    AddPageForImage(engine, engine.AddImageBytes(file));
    const std::string extract = reader == TPDFReader::Poppler ? "pdfimages in image" : "mutool extract -r in";
    // Both extractors name their output after "image-", with a number and an extension that vary,
    // hence the pattern.
    return FromPPM(Convert(AsBytes(PDFOf(engine)), extract + " && convert image-* -depth 8 ppm:out"));
}

TBitmap PixelsInPDF(TByteSpan file) {
    TFolvane engine;
    return PixelsInPDF(engine, file);
}

} // namespace folvanex
