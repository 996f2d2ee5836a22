#include "tests/control/win32/Module.h"
#include "platform/CodePage.h"
#include "platform/File.h"
#include "tests/fulldisk/SmallDisk.h"

namespace folvanex {
namespace {

using FullDiskModule = TControlTest;

TEST_F(FullDiskModule, ReportsTheFailedWriteAndKeepsTheEarlierFile) {
    const std::filesystem::path folder = SmallDisk();
    ASSERT_FALSE(folder.empty());
    const std::wstring name = folder / L"earlier.pdf";
    const TOwnedBSTR fileName = MakeBSTR(FromWindowsText(name));

    ASSERT_OK(Doc->AddPage(0));
    ASSERT_OK(Doc->SaveToFile(fileName.get()));
    const TBytes earlier = ReadWholeFile(FromWindowsText(name));

    LONG picture = 0;
    ASSERT_OK(Doc->put_CompressionRGB(cfNone));
    ASSERT_OK(Doc->AddImageBytes(ByteArray(LargePicture()), &picture));
    LONG placed = 0;
    ASSERT_OK(Doc->ApplyResource(1, picture, &placed));
    const std::wstring error = ErrorText(Doc->SaveToFile(fileName.get()));
    EXPECT_TRUE(error.starts_with(L"Cannot write file \"" + name + L"\". ")) << ToUTF8(FromWindowsText(error));
    EXPECT_TRUE(ReadWholeFile(FromWindowsText(name)) == earlier);
    EXPECT_EQ(NamesIn(folder), std::vector<std::string>{"earlier.pdf"});
}

} // namespace
} // namespace folvanex
