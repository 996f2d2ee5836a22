#include "platform/File.h"
#include "platform/win32/WinAPI.h"
#include "tests/support/Support.h"

namespace folvanex {
namespace {

std::string ErrorOpening(std::u16string_view name, TFileMode mode) {
    return ErrorOf<EFCreateError>([&] { TFileStream file(name, mode); });
}

TEST(FileStream, ReplacesNoFileThatAnotherProgramHasOpen) {
    const TTempFolder folder;
    const std::u16string name = folder.Write("earlier.pdf", AsBytes("earlier"));
    {
        const TOwnedHandle<HANDLE, CloseHandle> inUse(CreateFileW(ToWindowsText(name).c_str(), GENERIC_READ,
                                                                  FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                                                  FILE_ATTRIBUTE_NORMAL, nullptr));
        const std::string error = ErrorOpening(name, TFileMode::Replace);
        EXPECT_TRUE(error.starts_with("Cannot create file")) << error;
        EXPECT_EQ(error, ErrorOpening(name, TFileMode::Create));
    }
    EXPECT_EQ(AsText(folder.Read("earlier.pdf")), "earlier");
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"earlier.pdf"});
}

} // namespace
} // namespace folvanex
