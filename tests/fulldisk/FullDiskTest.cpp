#include "platform/CodePage.h"
#include "platform/File.h"
#include "tests/fulldisk/SmallDisk.h"
#include "tests/support/Documents.h"

namespace folvanex {
namespace {

TEST(FullDisk, KeepsTheEarlierFileAndLeavesNothingBehind) {
    const std::filesystem::path folder = SmallDisk();
    ASSERT_FALSE(folder.empty());
    const auto path = [&folder](const char* name) { return (folder / name).u16string(); };

    TFolvane small;
    small.AddPage(0);
    small.SaveToFile(path("earlier.pdf"));
    const TBytes earlier = ReadWholeFile(path("earlier.pdf"));

    TFolvane large;
    large.SetCompressionRGB(cfNone);
    AddPageForImage(large, large.AddImageBytes(LargePicture()));
    for (const char* name : {"earlier.pdf", "new.pdf"}) {
        const std::string error = ErrorOf<EFWriteError>([&] { large.SaveToFile(path(name)); });
        const std::string start = "Cannot write file \"" + ToUTF8(path(name)) + "\". ";
        EXPECT_TRUE(error.starts_with(start) && error.size() > start.size()) << error;
        EXPECT_EQ(NamesIn(folder), std::vector<std::string>{"earlier.pdf"});
        EXPECT_TRUE(ReadWholeFile(path("earlier.pdf")) == earlier) << name;
    }

    const TTempFolder elsewhere;
    large.SaveToFile(elsewhere.Path("large.pdf"));
    EXPECT_EQ(elsewhere.Read("large.pdf").size(), PDFOf(large).size());
}

} // namespace
} // namespace folvanex
