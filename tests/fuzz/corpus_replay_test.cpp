#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "fuzz/checks/reader_checks.h"
#include "tests/support/temp_data_folder.h"

namespace fs = std::filesystem;

namespace {

struct ReaderCheck {
    const char* target;
    std::string (*check)(const std::string& input);
};

void PrintTo(const ReaderCheck& reader, std::ostream* out) { *out << reader.target; }

const ReaderCheck kReaderChecks[] = {
    {"settings", checkSettingsReader}, {"slot", checkSlotReader},         {"relics", checkRelicReader},
    {"controls", checkControlsReader}, {"mastery", checkMasteryReader},
};

std::string readBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

class CorpusReplay : public ::testing::TestWithParam<ReaderCheck> {};

// Every seed and every input that ever broke a reader still passes the fuzz target's checks.
TEST_P(CorpusReplay, EveryKeptInputKeepsTheInvariants) {
    TempDataFolder folder;
    fs::create_directories(folder.gameFolder());
    const fs::path root = fs::path(ZD_SOURCE_DIR) / "fuzz";
    int replayed = 0;
    for (const char* kind : {"corpus", "regressions"}) {
        const fs::path inputs = root / kind / GetParam().target;
        if (!fs::is_directory(inputs)) continue;
        for (const fs::directory_entry& entry : fs::directory_iterator(inputs)) {
            if (!entry.is_regular_file() || entry.path().filename().string().front() == '.') continue;
            EXPECT_EQ(GetParam().check(readBytes(entry.path())), "") << entry.path();
            ++replayed;
        }
    }
    EXPECT_GT(replayed, 0) << "no corpus for " << GetParam().target;
}

INSTANTIATE_TEST_SUITE_P(Readers, CorpusReplay, ::testing::ValuesIn(kReaderChecks),
                         [](const auto& info) { return std::string(info.param.target); });

// Past the size limit the loaders read a file as missing while the parsers still read its
// text: the checks hold on both sides of the limit.
TEST(ReaderChecks, HoldForFilesPastTheSizeLimit) {
    TempDataFolder folder;
    fs::create_directories(folder.gameFolder());
    const std::string padded = "1 1 1 1 1 1 1 1" + std::string(70 * 1024, ' ');
    for (const ReaderCheck& reader : kReaderChecks) EXPECT_EQ(reader.check(padded), "") << reader.target;
}

}  // namespace
