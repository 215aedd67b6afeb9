// One libFuzzer target per reader: built with ZD_FUZZ_CHECK naming its check.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "fuzz/checks/reader_checks.h"

#ifndef ZD_FUZZ_CHECK
#error "define ZD_FUZZ_CHECK as the reader check this target runs"
#endif

namespace {

std::string scratchFolder;

void removeScratchFolder() {
    std::error_code error;
    std::filesystem::remove_all(scratchFolder, error);
}

}  // namespace

// The checks write the files they read: into a scratch data folder of this run only.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string pattern = (std::filesystem::temp_directory_path() / "zd-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    scratchFolder = pattern;
    std::atexit(removeScratchFolder);
    setenv("APPDATA", scratchFolder.c_str(), 1);
    unsetenv("VAVEZE_TEST");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string fault = ZD_FUZZ_CHECK(std::string(reinterpret_cast<const char*>(data), size));
    if (!fault.empty()) {
        std::fprintf(stderr, "invariant broken: %s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
