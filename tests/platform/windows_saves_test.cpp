#ifdef _WIN32
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/platform.h"
#include "tests/support/beyond_ansi.h"
#include "tests/support/temp_data_folder.h"

namespace {

std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(pathFromUtf8(folder)))
        names.push_back(utf8FromPath(entry.path().filename()));
    return names;
}

// Windows refuses to replace a file that another program holds open without sharing delete
// access (the C library's own opening shares none): the save fails with the system's reason,
// the old text stays whole and no temporary is left.
TEST(WindowsSaves, AReplaceRefusedWhileAnotherProgramReadsKeepsTheOld) {
    const TempDataFolder folder(kBeyondAnsi + "-");
    const std::string target = folder.root() + "/settings.txt";
    ASSERT_TRUE(writeFileAtomically(target, "10 20 0 0"));
    std::string reason;
    {
        std::ifstream held(pathFromUtf8(target), std::ios::binary);
        ASSERT_TRUE(held.is_open());
        EXPECT_FALSE(writeFileAtomically(target, "90 90 1 1", &reason));
    }
    EXPECT_FALSE(reason.empty());
    EXPECT_EQ(reason.find('\n'), std::string::npos) << reason;
    EXPECT_EQ(readSmallFile(target), "10 20 0 0");
    EXPECT_EQ(namesIn(folder.root()), std::vector<std::string>{"settings.txt"});
    EXPECT_TRUE(writeFileAtomically(target, "90 90 1 1", &reason)) << reason;
    EXPECT_EQ(readSmallFile(target), "90 90 1 1");
}

// Devices are no files: reading one never opens it.
TEST(WindowsSaves, DevicesReadAsMissing) {
    for (const char* device : {"NUL", "CON"}) {
        EXPECT_FALSE(isRegularFileOfAtMost(device, 1u << 20)) << device;
        EXPECT_EQ(readSmallFile(device), std::nullopt) << device;
        EXPECT_EQ(openRegularFile(device, 1u << 20), nullptr) << device;
    }
}

}  // namespace
#endif
