/*
 * Checks how a file is replaced on Windows when the system calls for it fail, and when long paths
 * need their extended form. TFailingReplaceCalls swaps the two calls that TFileStream makes
 * through ReplaceCalls for fakes, which read the current case from the global Failure and
 * otherwise pass on to the real system. The tests then look at the error text and at the files
 * left in the folder.
 */
#include "platform/File.h"

#include "platform/CodePage.h"
#include "platform/win32/File.h"
#include "tests/support/Support.h"

#include <climits>

namespace folvanex {
namespace {

std::string ErrorOpening(std::u16string_view name, TFileMode mode) {
    return ErrorOf<EFCreateError>([&] { TFileStream file(name, mode); });
}

TEST(FileStream, ReplacesNoFileThatAnotherProgramHasOpen) {
    const TTempFolder folder;
    const std::u16string name = folder.Write("earlier.pdf", AsBytes("earlier"));
    {
        // The handle shares reading only, so the file can be neither deleted, renamed nor written
        // while it is open. It closes at the end of the block.
        const TOwnedHandle<HANDLE, CloseHandle> inUse(CreateFileW(ToWindowsText(name).c_str(), GENERIC_READ,
                                                                  FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                                                  FILE_ATTRIBUTE_NORMAL, nullptr));
        const std::string error = ErrorOpening(name, TFileMode::Replace);
        EXPECT_TRUE(error.starts_with("Cannot create file")) << error;
        // Replacing reports the same error as plain creation, so a caller sees no difference
        // between the modes.
        EXPECT_EQ(error, ErrorOpening(name, TFileMode::Create));
    }
    EXPECT_EQ(AsText(folder.Read("earlier.pdf")), "earlier");
    // The failed attempt has left no file of its own behind.
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"earlier.pdf"});
}

TEST(FileStream, TakesTheLongFormWhereANameBesideTheFileWouldNotFit) {
    // A path may have MAX_PATH - 1 = 259 characters before its closing zero. 200 + 59 just fits
    // and 200 + 60 does not; the other limit applies the same sum to the folder and a name of
    // ReplacementNameLength.
    const std::pair<size_t, size_t> fitting[] = {{200, 5}, {MAX_PATH - 1 - ReplacementNameLength, 5}, {200, 59}};
    const std::pair<size_t, size_t> tooLong[] = {{MAX_PATH - ReplacementNameLength, 5}, {200, 60}};
    const auto path = [](size_t folder, size_t name) {
        // The folder's length counts the drive and the closing backslash: 2 + (folder - 3) + 1.
        return L"C:" + std::wstring(folder - 3, L'd') + L'\\' + std::wstring(name, L'x');
    };
    for (const auto& [folder, name] : fitting)
        EXPECT_FALSE(NeedsLongForm(path(folder, name), ReplacementNameLength)) << folder << " " << name;
    for (const auto& [folder, name] : tooLong)
        EXPECT_TRUE(NeedsLongForm(path(folder, name), ReplacementNameLength)) << folder << " " << name;

    const std::pair<std::wstring_view, std::wstring_view> forms[] = {
        {LR"(C:\a\b.pdf)", LR"(\\?\C:\a\b.pdf)"},
        {LR"(\\server\share\b.pdf)", LR"(\\?\UNC\server\share\b.pdf)"},
        {LR"(\\?\C:\b.pdf)", LR"(\\?\C:\b.pdf)"},
        {LR"(\\.\COM1)", LR"(\\.\COM1)"},
    };
    for (const auto& [full, longForm] : forms)
        EXPECT_EQ(LongForm(full), longForm);
}

/// How the calls that put a saved file in place fail, leaving the files where the system would.
struct TReplaceFailure {
    const char* Case;
    // What GetLastError gives after the faked ReplaceFileW.
    DWORD Error;
    // Whether the faked call renames the earlier file to the backup name before it fails, so that
    // its own name is free.
    bool MovesEarlierAside;
    /// Of ReplaceFileW, before it works.
    int Failures;
    // ReplacementStays blocks only moves of the new file, so the earlier one can still be moved
    // back.
    enum : uint8_t { MovesWork, ReplacementStays, NothingMoves } Moves;
    // What the test expects in the folder at the end: one file with the new or the earlier text,
    // or both under temporary names.
    enum : uint8_t { NewInPlace, EarlierInPlace, BothKept } Outcome;
};

// The fakes are plain function pointers without state of their own, so the case and the count of
// calls reach them through globals.
TReplaceFailure Failure;
int ReplacesTried = 0;
// No case in the table uses this code for ReplaceFileW, so the error text shows which of the two
// calls it came from.
constexpr DWORD MoveError = ERROR_NOT_SAME_DEVICE;

BOOL WINAPI FailingReplace(LPCWSTR replaced, LPCWSTR replacement, LPCWSTR backup, DWORD flags, LPVOID, LPVOID) {
    EXPECT_NE(backup, nullptr);
    EXPECT_NE(flags & REPLACEFILE_IGNORE_MERGE_ERRORS, 0U);
    // The count goes up even when the call is passed on. With Failures at 2, the first two calls
    // fail and the third reaches the system; INT_MAX stands for failing throughout.
    if (ReplacesTried++ >= Failure.Failures)
        return ReplaceFileW(replaced, replacement, backup, flags, nullptr, nullptr);
    if (Failure.MovesEarlierAside) {
        EXPECT_TRUE(MoveFileExW(replaced, backup, 0));
    }
    // Set last, because the move above may change the error code itself.
    SetLastError(Failure.Error);
    return FALSE;
}

BOOL WINAPI FailingMove(LPCWSTR from, LPCWSTR to, DWORD flags) {
    // The new file is known by its ending .tmp; other names belong to the earlier file.
    const bool replacement = std::wstring_view(from).ends_with(L".tmp");
    if (Failure.Moves == TReplaceFailure::NothingMoves ||
        (replacement && Failure.Moves != TReplaceFailure::MovesWork)) {
        SetLastError(MoveError);
        return FALSE;
    }
    return MoveFileExW(from, to, flags);
}

// Puts the fakes in place for one case and restores the real calls when it goes out of scope, even
// by an exception. Saved is initialized before the constructor's body runs, so it holds the calls
// from before the change.
class TFailingReplaceCalls {
public:
    explicit TFailingReplaceCalls(const TReplaceFailure& failure) {
        Failure = failure;
        ReplacesTried = 0;
        ReplaceCalls() = {FailingReplace, FailingMove};
    }
    ~TFailingReplaceCalls() { ReplaceCalls() = Saved; }

private:
    const TReplaceCalls Saved = ReplaceCalls();
};

TEST(FileStream, LeavesTheNewOrTheEarlierFileWhateverReplacingDoes) {
    // A case lists the error, whether the earlier file was moved aside, how many calls fail, which
    // moves work and the outcome. In "new file stuck" the earlier file is at the backup name and
    // the .tmp can't move, so the backup has to be moved back. In "held for a moment" the third
    // try succeeds.
    const TReplaceFailure failures[] = {
        {"nothing removed", ERROR_UNABLE_TO_REMOVE_REPLACED, false, INT_MAX, TReplaceFailure::MovesWork,
         TReplaceFailure::EarlierInPlace},
        {"both names kept", ERROR_UNABLE_TO_MOVE_REPLACEMENT, false, INT_MAX, TReplaceFailure::MovesWork,
         TReplaceFailure::NewInPlace},
        {"earlier moved aside", ERROR_UNABLE_TO_MOVE_REPLACEMENT, true, INT_MAX, TReplaceFailure::MovesWork,
         TReplaceFailure::NewInPlace},
        {"earlier moved aside, new file stuck", ERROR_UNABLE_TO_MOVE_REPLACEMENT, true, INT_MAX,
         TReplaceFailure::ReplacementStays, TReplaceFailure::EarlierInPlace},
        {"earlier under another name", ERROR_UNABLE_TO_MOVE_REPLACEMENT_2, true, INT_MAX, TReplaceFailure::MovesWork,
         TReplaceFailure::NewInPlace},
        {"earlier under another name, nothing moves", ERROR_UNABLE_TO_MOVE_REPLACEMENT_2, true, INT_MAX,
         TReplaceFailure::NothingMoves, TReplaceFailure::BothKept},
        {"earlier taken away meanwhile", ERROR_FILE_NOT_FOUND, true, INT_MAX, TReplaceFailure::MovesWork,
         TReplaceFailure::NewInPlace},
        {"not supported", ERROR_NOT_SUPPORTED, false, INT_MAX, TReplaceFailure::MovesWork, TReplaceFailure::NewInPlace},
        {"not supported, nothing moves", ERROR_NOT_SUPPORTED, false, INT_MAX, TReplaceFailure::NothingMoves,
         TReplaceFailure::EarlierInPlace},
        {"held for a moment", ERROR_SHARING_VIOLATION, false, 2, TReplaceFailure::MovesWork,
         TReplaceFailure::NewInPlace},
        {"held", ERROR_SHARING_VIOLATION, false, INT_MAX, TReplaceFailure::MovesWork, TReplaceFailure::EarlierInPlace},
    };
    for (const TReplaceFailure& failure : failures) {
        const TTempFolder folder;
        const std::u16string name = folder.Write("earlier.pdf", AsBytes("earlier"));
        const std::string error = ErrorOf<EFCreateError>([&] {
            // Declared before the stream and so destroyed after it: the fakes still apply while
            // the stream cleans up.
            const TFailingReplaceCalls calls(failure);
            TFileStream file(name, TFileMode::Replace);
            file.Write(AsBytes("new"));
            file.Close();
        });
        const std::string namesTarget = "Cannot create file \"" + ToUTF8(name) + "\". ";
        switch (failure.Outcome) {
        case TReplaceFailure::NewInPlace:
            EXPECT_EQ(error, "no error") << failure.Case;
            EXPECT_EQ(AsText(folder.Read("earlier.pdf")), "new") << failure.Case;
            // Neither the backup nor the temporary file may remain.
            EXPECT_EQ(folder.Names(), std::vector<std::string>{"earlier.pdf"}) << failure.Case;
            break;
        case TReplaceFailure::EarlierInPlace:
            EXPECT_TRUE(error.starts_with(namesTarget)) << failure.Case << ": " << error;
            EXPECT_EQ(AsText(folder.Read("earlier.pdf")), "earlier") << failure.Case;
            EXPECT_EQ(folder.Names(), std::vector<std::string>{"earlier.pdf"}) << failure.Case;
            break;
        case TReplaceFailure::BothKept:
            // The indexes below rely on the backup being listed before the replacement.
            const std::vector<std::string> kept = folder.Names();
            ASSERT_EQ(kept.size(), 2U) << failure.Case;
            const std::string& backup = kept[0];
            const std::string& replacement = kept[1];
            EXPECT_TRUE(backup.ends_with(".bak") && replacement.ends_with(".tmp")) << backup << " " << replacement;
            EXPECT_EQ(AsText(folder.Read(replacement)), "new");
            EXPECT_EQ(AsText(folder.Read(backup)), "earlier");
            // With neither file under the target's name, the message must say where both are. Its
            // reason is the failed move, not the error of ReplaceFileW.
            EXPECT_EQ(error, namesTarget + SystemErrorText(MoveError) + " The new document is in \"" +
                                 ToUTF8(folder.Path(replacement)) + "\", the earlier one in \"" +
                                 ToUTF8(folder.Path(backup)) + "\".");
            break;
        }
    }
}

} // namespace
} // namespace folvanex
