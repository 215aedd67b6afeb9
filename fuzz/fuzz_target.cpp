// The libFuzzer entry of every fuzz target: each binary links exactly one registered check.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "fuzz/checks/fuzz_check.h"

namespace {

std::string scratchFolder;
FuzzCheck targetCheck = nullptr;

void removeScratchFolder() {
    std::error_code error;
    std::filesystem::remove_all(scratchFolder, error);
}

}  // namespace

// Checks of file readers write the files they read: into a scratch data folder of this run only.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (fuzzTargets().size() != 1) {
        std::fprintf(stderr, "a fuzz target links exactly one check; this one has %zu\n", fuzzTargets().size());
        std::abort();
    }
    targetCheck = fuzzTargets().front().check;
    std::string pattern = (std::filesystem::temp_directory_path() / "zd-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    scratchFolder = pattern;
    std::atexit(removeScratchFolder);
    setenv("APPDATA", scratchFolder.c_str(), 1);
    unsetenv("VAVEZE_TEST");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string fault = targetCheck(std::string(reinterpret_cast<const char*>(data), size));
    if (!fault.empty()) {
        std::fprintf(stderr, "invariant broken: %s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
