// The libFuzzer entry points. The environment variable FUZZ_TARGET names the target.

#include "fuzz/Targets.h"
#include "imaging/Imaging.h"

#include <cstdlib>

namespace {

folvanex::TFuzzTarget Target = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* name = std::getenv("FUZZ_TARGET");
    Target = folvanex::FindFuzzTarget(name ? name : "");
    folvanex::InitializeImaging();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) try {
    Target({data, size});
    return 0;
} catch (const folvanex::Exception&) {
    return 0;
}
