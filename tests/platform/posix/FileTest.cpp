/*
 * Checks on POSIX systems that replacing a file keeps the permissions of the earlier one, both in
 * the file written meanwhile and in the final one.
 */
#include "platform/File.h"

#include "platform/CodePage.h"
#include "tests/support/Support.h"

#include <sys/stat.h>

namespace folvanex {
namespace {

mode_t ModeOf(std::u16string_view name) {
    struct stat status {};
    EXPECT_EQ(stat(ToUTF8(name).c_str(), &status), 0);
    // The mask drops the file type and keeps the permission, set-ID and sticky bits.
    return status.st_mode & 07777;
}

TEST(FileStream, AReplacementHasTheEarlierFilesMode) {
    // 0666 and 0604 are more than the usual mask of new files allows.
    for (const mode_t mode : {0600, 0640, 0604, 0666}) {
        const TTempFolder folder;
        const std::u16string name = folder.Write("earlier.pdf", AsBytes("earlier"));
        // chmod is not subject to the umask, so the earlier file gets exactly this mode.
        ASSERT_EQ(chmod(ToUTF8(name).c_str(), mode), 0);
        TFileStream file(name, TFileMode::Replace);
        std::vector<std::string> written = folder.Names();
        // Beside the earlier file there must be just one other, which takes the new data until
        // Close.
        std::erase(written, "earlier.pdf");
        ASSERT_EQ(written.size(), 1U);
        EXPECT_EQ(ModeOf(folder.Path(written[0])), mode) << std::oct << mode << ", while it is written";
        file.Write(AsBytes("new"));
        file.Close();
        EXPECT_EQ(ModeOf(name), mode) << std::oct << mode;
        EXPECT_EQ(AsText(folder.Read("earlier.pdf")), "new");
    }
}

} // namespace
} // namespace folvanex
