#include "platform/CodePage.h"
#include "platform/File.h"
#include "tests/support/Documents.h"

#include <cstdlib>

namespace folvanex {
namespace {

/// About 270 KB.
void AddLargePicture(TFolvane& engine) {
    TBitmap picture = TestPicture(pf24bit, 300, 300);
    engine.SetCompressionRGB(cfNone);
    AddPageForImage(engine, engine.AddImageBytes(Save(picture)));
}

// on-small-disk runs this program with SMALL_DISK naming an empty file system of 64 KB.
TEST(FullDisk, KeepsTheEarlierFileAndLeavesNothingBehind) {
    const char* disk = std::getenv("SMALL_DISK");
    ASSERT_NE(disk, nullptr);
    const std::filesystem::path folder(disk);
    const auto path = [&folder](const char* name) { return (folder / name).u16string(); };

    TFolvane small;
    small.AddPage(0);
    small.SaveToFile(path("earlier.pdf"));
    const TBytes earlier = ReadWholeFile(path("earlier.pdf"));

    TFolvane large;
    AddLargePicture(large);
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
