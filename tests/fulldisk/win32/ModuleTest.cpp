/*
 * Saves through the control's COM interface, where a failure comes back as a result code that
 * `ErrorText` turns into its message. The tests cover a full disk, the forms that a Windows file
 * name can take, and a read-only file. The first needs the small disk's folder in the environment;
 * the others work in temporary folders.
 */
#include "tests/control/win32/Module.h"
#include "platform/CodePage.h"
#include "platform/File.h"
#include "platform/win32/File.h"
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
    // The document that fitted a moment ago now carries the uncompressed picture, so saving it
    // over its own file runs out of room.
    const std::wstring error = ErrorText(Doc->SaveToFile(fileName.get()));
    EXPECT_TRUE(error.starts_with(L"Cannot write file \"" + name + L"\". ")) << ToUTF8(FromWindowsText(error));
    EXPECT_TRUE(ReadWholeFile(FromWindowsText(name)) == earlier);
    EXPECT_EQ(NamesIn(folder), std::vector<std::string>{"earlier.pdf"});
}

TEST_F(FullDiskModule, SavesEachFormOfNameTwice) {
    const TTempFolder temporary;
    const std::wstring folder = ToWindowsText(temporary.Path(""));
    // One of the names below is made by cutting off the first two characters, which leaves a
    // rooted path only if they are a drive letter and its colon.
    ASSERT_TRUE(folder.ends_with(L'\\') && folder[1] == L':') << ToUTF8(FromWindowsText(folder));
    // Short enough for the system without the long form, but a name made beside it is not.
    std::wstring deep = folder;
    // Ends at 250 or 251 characters, as MAX_PATH is 260: a folder name of 50 grows in steps of 41
    // to 214, then by 36 letters and a backslash to 251. With x.pdf that makes 256, still below
    // the limit.
    while (deep.size() < MAX_PATH - 10) {
        deep += std::wstring(std::min<size_t>(40, MAX_PATH - 10 - deep.size()), L'd') + L'\\';
        ASSERT_TRUE(CreateDirectoryW(LongForm(deep).c_str(), nullptr));
    }
    const std::wstring deepName = deep + L"x.pdf";
    ASSERT_LT(deepName.size(), MAX_PATH);
    ASSERT_TRUE(CreateDirectoryW((folder + L"sub").c_str(), nullptr));

    const TCurrentFolder current(folder);
    ASSERT_OK(Doc->AddPage(0));
    for (const std::wstring& name :
         {std::wstring(L"report.pdf"), std::wstring(L"sub/x.pdf"), folder.substr(2) + L"rooted.pdf", deepName}) {
        // The first save creates the file and the second replaces it.
        for (int time = 1; time <= 2; ++time)
            EXPECT_OK(Doc->SaveToFile(MakeBSTR(FromWindowsText(name)).get()))
                << ToUTF8(FromWindowsText(name)) << " " << time << ": "
                << ToUTF8(FromWindowsText(ErrorText(E_UNEXPECTED)));
    }
    EXPECT_EQ(temporary.Names(), (std::vector<std::string>{ToUTF8(FromWindowsText(deep.substr(folder.size(), 40))),
                                                           "report.pdf", "rooted.pdf", "sub"}));
    EXPECT_EQ(NamesIn(folder + L"sub"), std::vector<std::string>{"x.pdf"});
    EXPECT_EQ(NamesIn(LongForm(deep)), std::vector<std::string>{"x.pdf"});
}

TEST_F(FullDiskModule, LeavesAReadOnlyFileAsItWas) {
    const TTempFolder folder;
    const std::u16string name = folder.Write("earlier.pdf", AsBytes("earlier"));
    ASSERT_TRUE(SetFileAttributesW(ToWindowsText(name).c_str(), FILE_ATTRIBUTE_READONLY));
    ASSERT_OK(Doc->AddPage(0));
    EXPECT_EQ(ErrorText(Doc->SaveToFile(MakeBSTR(name).get())),
              ToWindowsText(
                  FromUTF8("Cannot create file \"" + ToUTF8(name) + "\". " + SystemErrorText(ERROR_ACCESS_DENIED))));
    EXPECT_EQ(AsText(folder.Read("earlier.pdf")), "earlier");
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"earlier.pdf"});
    // Windows by default refuses to delete a read-only file, so the attribute goes before the
    // temporary folder does.
    SetFileAttributesW(ToWindowsText(name).c_str(), FILE_ATTRIBUTE_NORMAL);
}

} // namespace
} // namespace folvanex
