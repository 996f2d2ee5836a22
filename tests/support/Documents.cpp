#include "tests/support/Documents.h"

namespace folvanex {

std::string PDFOf(TFolvane& engine) {
    TMemoryStream stream;
    engine.WritePDF(stream);
    return std::string(AsText(stream.Bytes()));
}

void AddPageForImage(TFolvane& engine, int resource) {
    engine.AddPage(0);
    const int page = engine.Pages.Count();
    engine.SetPageWidth(page, engine.GetImageWidth(resource));
    engine.SetPageHeight(page, engine.GetImageHeight(resource));
    engine.ApplyResource(page, resource);
}

const TPDFImageRes& Import(TFolvane& engine, TByteSpan file) {
    return dynamic_cast<const TPDFImageRes&>(*engine.GetResource(engine.AddImageBytes(file)));
}

std::string ImportError(TByteSpan file) {
    TFolvane engine;
    std::string error = ErrorOf([&] { engine.AddImageBytes(file); });
    EXPECT_EQ(engine.Resources.Count(), error == "no error" ? 1 : 0);
    return error;
}

} // namespace folvanex
