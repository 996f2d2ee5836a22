#include "tests/support/posix/PDFTools.h"

namespace folvanex {

testing::AssertionResult PassesQPDF(std::string_view pdf) {
    const TTempFolder folder;
    folder.Write("in.pdf", AsBytes(pdf));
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

TBitmap PixelsInPDF(TFolvane& engine, TByteSpan file, TPDFReader reader) {
    engine.DeleteAllPages();
    AddPageForImage(engine, engine.AddImageBytes(file));
    const std::string extract = reader == TPDFReader::Poppler ? "pdfimages in image" : "mutool extract -r in";
    return FromPPM(Convert(AsBytes(PDFOf(engine)), extract + " && convert image-* -depth 8 ppm:out"));
}

TBitmap PixelsInPDF(TByteSpan file) {
    TFolvane engine;
    return PixelsInPDF(engine, file);
}

} // namespace folvanex
