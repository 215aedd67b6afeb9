/*
 * Checks that paths and environment values travel as UTF-8 through the platform layer and reach
 * disk under exactly the names asked for. Each test builds its names from kBeyondAnsi and converts
 * them with pathFromUtf8 or utf8FromPath. It then inspects folders with std::filesystem in UTF-16,
 * so the comparison never passes through a narrow code page. Between them the tests exercise
 * makeFolders, writeFileAtomically, readSmallFile, isRegularFileOfAtMost, openRegularFile,
 * removeStaleTemporaries and removeFile.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/platform.h"
#include "tests/support/beyond_ansi.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_data_folder.h"

namespace fs = std::filesystem;

namespace {

TEST(Utf8Paths, ConvertToTheSystemsNamesAndBackUnchanged) {
    struct Case {
        const char* what;
        std::string utf8;
        std::u16string utf16;
    };
    const Case cases[] = {
        {"ASCII", "C:/Games/slot1.txt", u"C:/Games/slot1.txt"},
        {"beyond the ANSI code page", "C:\\Users\\" + kBeyondAnsi + "\\AppData", u"C:\\Users\\" + kBeyondAnsi16 + u"\\AppData"},
        {"four bytes in UTF-8, two units in UTF-16", "save \xf0\x9f\x98\x80.txt", u"save \U0001F600.txt"},
        {"empty", "", u""},
    };
    // Each case is checked both ways, so a conversion that loses or adds anything in either
    // direction fails.
    for (const Case& c : cases) {
        EXPECT_EQ(pathFromUtf8(c.utf8).u16string(), c.utf16) << c.what;
        EXPECT_EQ(utf8FromPath(fs::path(c.utf16)), c.utf8) << c.what;
    }
}

// Environment values are paths too (APPDATA, VAVEZE_OUT, ZD_FONT_PATH): they arrive whole.
TEST(Utf8Paths, EnvironmentValuesArriveAsUtf8) {
    const std::string root = "C:\\Users\\" + kBeyondAnsi + "\\AppData\\Roaming";
    const ScopedEnv appData("APPDATA", root);
    const ScopedEnv out("VAVEZE_OUT", root + "\\out \xf0\x9f\x98\x80");
    EXPECT_EQ(getEnv("APPDATA"), root);
    EXPECT_EQ(userDataRoot(), root);
    EXPECT_EQ(getEnv("VAVEZE_OUT"), root + "\\out \xf0\x9f\x98\x80");
    // A later ScopedEnv on the same name takes over its value; here the variable is removed, and
    // getEnv reports that as empty.
    const ScopedEnv unset("VAVEZE_OUT", ScopedEnv::Unset{});
    EXPECT_EQ(getEnv("VAVEZE_OUT"), "");
    // A value of over 3000 characters shows that no fixed-size buffer cuts it short.
    const ScopedEnv longValue("VAVEZE_OUT", std::string(3000, 'x') + kBeyondAnsi);
    EXPECT_EQ(getEnv("VAVEZE_OUT"), std::string(3000, 'x') + kBeyondAnsi);
#ifdef _WIN32
    const ScopedEnv noAppData("APPDATA", ScopedEnv::Unset{});
    EXPECT_EQ(userDataRoot(), "") << "the caller then uses the working folder";
#endif
}

// Every file call of the data files reaches a folder whose name is beyond the ANSI code page,
// and the names on disk are the ones asked for.
TEST(Utf8Paths, DataFilesLiveInAFolderNamedBeyondAnsi) {
    const TempDataFolder folder(kBeyondAnsi + "-");
    const std::string inner = folder.root() + "/" + kBeyondAnsi + " \xf0\x9f\x98\x80";
    const std::string slot = inner + "/slot1.txt";
    makeFolders(inner);
    std::vector<std::u16string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(pathFromUtf8(folder.root())))
        names.push_back(entry.path().filename().u16string());
    // Comparing UTF-16 names shows the folder was made under the exact name asked for.
    EXPECT_EQ(names, std::vector<std::u16string>{kBeyondAnsi16 + u" \U0001F600"});

    std::string reason;
    ASSERT_TRUE(writeFileAtomically(slot, "3 5 120 2 0", &reason)) << reason;
    // The second write replaces the first; its 12 bytes, newline included, are what the later
    // checks measure.
    ASSERT_TRUE(writeFileAtomically(slot, "4 5 120 2 0\n", &reason)) << reason;
    EXPECT_EQ(readSmallFile(slot), "4 5 120 2 0\n");
    // The limit is inclusive: the 12-byte file passes at 12 and fails at 11.
    EXPECT_TRUE(isRegularFileOfAtMost(slot, 12));
    EXPECT_FALSE(isRegularFileOfAtMost(slot, 11));
    std::FILE* file = openRegularFile(slot, 100);
    ASSERT_NE(file, nullptr);
    // The buffer is zero-filled and larger than the file, so the text is still terminated after
    // fread.
    char text[32] = {};
    EXPECT_EQ(std::fread(text, 1, sizeof text, file), 12u);
    std::fclose(file);
    EXPECT_EQ(std::string(text), "4 5 120 2 0\n");
    EXPECT_EQ(openRegularFile(inner, 1u << 20), nullptr) << "a folder";

    // A temporary an hour old is a dead writer's, whatever its process id.
    const std::string stale = slot + ".tmp.1.7";
    ASSERT_TRUE(writeFileAtomically(stale, "x"));
    fs::last_write_time(pathFromUtf8(stale), fs::file_time_type::clock::now() - std::chrono::hours(2));
    removeStaleTemporaries(inner);
    names.clear();
    for (const fs::directory_entry& entry : fs::directory_iterator(pathFromUtf8(inner)))
        names.push_back(entry.path().filename().u16string());
    // Only the slot survives, so the stale temporary was removed and the slot was kept.
    EXPECT_EQ(names, std::vector<std::u16string>{u"slot1.txt"});

    EXPECT_TRUE(removeFile(slot));
    EXPECT_EQ(readSmallFile(slot), std::nullopt);
    EXPECT_TRUE(removeFile(slot)) << "a missing file is no failure";
}

// A replace that fails (here the old name is taken by a folder) keeps what was there, leaves
// no temporary and says why.
TEST(Utf8Paths, AFailedReplaceKeepsTheOldAndSaysWhy) {
    const TempDataFolder folder(kBeyondAnsi + "-");
    const std::string target = folder.root() + "/settings.txt";
    // With settings.txt taken by a folder that holds a file, the replace cannot succeed.
    makeFolders(target);
    std::ofstream(pathFromUtf8(target + "/kept.txt"), std::ios::binary) << "kept";
    std::string reason;
    EXPECT_FALSE(writeFileAtomically(target, "90 90 1 1", &reason));
    EXPECT_FALSE(reason.empty());
    EXPECT_EQ(readSmallFile(target + "/kept.txt"), "kept");
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(pathFromUtf8(folder.root())))
        names.push_back(utf8FromPath(entry.path().filename()));
    EXPECT_EQ(names, std::vector<std::string>{"settings.txt"}) << "a temporary was left behind";

    // A missing parent folder also fails and gives a reason.
    EXPECT_FALSE(writeFileAtomically(folder.root() + "/no-such-folder/settings.txt", "1", &reason));
    EXPECT_FALSE(reason.empty());
}

}  // namespace
