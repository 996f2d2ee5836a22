// Usage: replay FOLDER...
// Runs each FOLDER/TARGET/FILE through its target and prints the outcome, so that two builds can be compared.

#include "fuzz/Targets.h"
#include "imaging/Imaging.h"
#include "platform/Clock.h"
#include "platform/File.h"
#include "platform/Zlib.h"

#include <filesystem>
#include <iostream>
#include <set>

namespace folvanex {
namespace {

// Answers 1 January 1970 at every call, so nothing that takes its time from this clock can differ
// between two runs.
struct TStoppedClock : TClock {
    std::chrono::sys_seconds UTCNow() override { return {}; }
};

std::string Outcome(TFuzzTarget target, TByteSpan input) try {
    const TBytes result = target(input);
    return std::to_string(result.size()) + " bytes, CRC " + std::to_string(UpdateCRC(0, result));
} catch (const Exception& error) {
    return error.what();
} catch (const std::bad_alloc&) {
    return EOutOfMemory::DefaultMessage;
}

void Replay(const std::filesystem::path& folder) {
    // A directory iterator gives no fixed order, so the set sorts the paths and the lines of two
    // builds can be matched up.
    const std::set<std::filesystem::path> paths(std::filesystem::recursive_directory_iterator(folder), {});
    for (const std::filesystem::path& path : paths) {
        if (!FileExists(path.u16string()))
            continue;
        const std::string target = path.parent_path().filename().string();
        // Flushed before the target runs, so that the input's name is already out if the process
        // dies in it.
        std::cout << target << '/' << path.filename().string() << ": " << std::flush;
        // FindFuzzTarget runs outside Outcome's try block, so a folder that is not named after a
        // target ends the whole replay.
        std::cout << Outcome(FindFuzzTarget(target), ReadWholeFile(path.u16string())) << '\n';
    }
}

} // namespace
} // namespace folvanex

int main(int argc, char** argv) {
    folvanex::TStoppedClock clock;
    folvanex::OverrideClock(&clock);
    folvanex::InitializeImaging();
    for (int i = 1; i < argc; ++i)
        folvanex::Replay(argv[i]);
}
