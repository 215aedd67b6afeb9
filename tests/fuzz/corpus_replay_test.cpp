#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "fuzz/checks/reader_checks.h"
#include "tests/support/temp_data_folder.h"

namespace fs = std::filesystem;

void PrintTo(const FuzzTarget& target, std::ostream* out) { *out << target.name; }

namespace {

const fs::path kFuzzRoot = fs::path(ZD_SOURCE_DIR) / "fuzz";

std::string readBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

class CorpusReplay : public ::testing::TestWithParam<FuzzTarget> {};

// Every seed and every input that ever broke a reader still passes the fuzz target's checks.
TEST_P(CorpusReplay, EveryKeptInputKeepsTheInvariants) {
    TempDataFolder folder;
    fs::create_directories(folder.gameFolder());
    int replayed = 0;
    for (const char* kind : {"corpus", "regressions"}) {
        const fs::path inputs = kFuzzRoot / kind / GetParam().name;
        if (!fs::is_directory(inputs)) continue;
        for (const fs::directory_entry& entry : fs::directory_iterator(inputs)) {
            if (!entry.is_regular_file() || entry.path().filename().string().front() == '.') continue;
            EXPECT_EQ(GetParam().check(readBytes(entry.path())), "") << entry.path();
            ++replayed;
        }
    }
    EXPECT_GT(replayed, 0) << "no corpus for " << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Targets, CorpusReplay, ::testing::ValuesIn(fuzzTargets()),
                         [](const auto& info) { return std::string(info.param.name); });

// Each seed folder belongs to a registered check and each check has its seed folder, so
// scripts/fuzz.sh, which runs one target per folder, runs every one.
TEST(CorpusReplay, EverySeedFolderHasItsCheck) {
    std::set<std::string> folders, checks;
    for (const fs::directory_entry& entry : fs::directory_iterator(kFuzzRoot / "corpus"))
        if (entry.is_directory()) folders.insert(entry.path().filename().string());
    for (const FuzzTarget& target : fuzzTargets()) EXPECT_TRUE(checks.insert(target.name).second) << target.name;
    EXPECT_EQ(folders, checks);
}

// Past the size limit the loaders read a file as missing while the parsers still read its
// text: the checks hold on both sides of the limit.
TEST(ReaderChecks, HoldForFilesPastTheSizeLimit) {
    TempDataFolder folder;
    fs::create_directories(folder.gameFolder());
    const std::string padded = "1 1 1 1 1 1 1 1" + std::string(70 * 1024, ' ');
    for (const FuzzTarget& target : fuzzTargets()) EXPECT_EQ(target.check(padded), "") << target.name;
}

}  // namespace
