/*
 * Saves PDFs where the file system refuses them, and checks the error text, the names left in the
 * folder and, where a file was to be overwritten, its bytes. Two tests take their folder from the
 * environment and fail at once where it is not set, while the last one makes a file of its own
 * read-only.
 */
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
    // Uncompressed, the picture's 300 * 300 pixels of 3 bytes take 270,000 bytes, about four times
    // the disk's 64 KB, so neither save below can fit.
    large.SetCompressionRGB(cfNone);
    AddPageForImage(large, large.AddImageBytes(LargePicture()));
    // One name replaces a file and the other creates one; after either, a partial or temporary
    // file left behind would show in the names.
    for (const char* name : {"earlier.pdf", "new.pdf"}) {
        const std::string error = ErrorOf<EFWriteError>([&] { large.SaveToFile(path(name)); });
        const std::string start = "Cannot write file \"" + ToUTF8(path(name)) + "\". ";
        EXPECT_TRUE(error.starts_with(start) && error.size() > start.size()) << error;
        EXPECT_EQ(NamesIn(folder), std::vector<std::string>{"earlier.pdf"});
        EXPECT_TRUE(ReadWholeFile(path("earlier.pdf")) == earlier) << name;
    }

    // Two failed saves must leave the document usable, so the same engine then saves in full where
    // there is room.
    const TTempFolder elsewhere;
    large.SaveToFile(elsewhere.Path("large.pdf"));
    EXPECT_EQ(elsewhere.Read("large.pdf").size(), PDFOf(large).size());
}

TEST(UnwritableFolder, TakesTheSaveInPlace) {
    const std::filesystem::path folder = LockedFolder();
    ASSERT_FALSE(folder.empty());
    TFolvane engine;
    engine.AddPage(0);
    const std::u16string earlier = (folder / "earlier.pdf").u16string();
    // As the folder takes no new file, this save can only succeed by writing into earlier.pdf
    // itself.
    engine.SaveToFile(earlier);
    EXPECT_EQ(ReadWholeFile(earlier).size(), PDFOf(engine).size());

    const std::u16string created = (folder / "new.pdf").u16string();
    const std::string error = ErrorOf<EFCreateError>([&] { engine.SaveToFile(created); });
    EXPECT_TRUE(error.starts_with("Cannot create file \"" + ToUTF8(created) + "\". ")) << error;
    EXPECT_EQ(NamesIn(folder), std::vector<std::string>{"earlier.pdf"});
}

TEST(UnwritableFolder, AReadOnlyFileKeepsItsBytesAndItsError) {
    const TTempFolder folder;
    const std::u16string name = folder.Write("earlier.pdf", AsBytes("earlier"));
    using std::filesystem::perms;
    std::filesystem::permissions(name, perms::owner_write | perms::group_write | perms::others_write,
                                 std::filesystem::perm_options::remove);
    TFolvane engine;
    engine.AddPage(0);
    const std::string error = ErrorOf<EFCreateError>([&] { engine.SaveToFile(name); });
    EXPECT_TRUE(error.starts_with("Cannot create file \"" + ToUTF8(name) + "\". ")) << error;
    // The error that writing over the file gives.
    EXPECT_EQ(error, ErrorOf<EFCreateError>([&] { TFileStream file(name, TFileMode::Create); }));
    EXPECT_EQ(AsText(folder.Read("earlier.pdf")), "earlier");
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"earlier.pdf"});
    std::filesystem::permissions(name, perms::owner_write, std::filesystem::perm_options::add);
}

} // namespace
} // namespace folvanex
