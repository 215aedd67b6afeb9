#include <gtest/gtest.h>

#include <filesystem>

#include "app/data_folder.h"
#include "app/settings.h"
#include "platform/platform.h"
#include "tests/support/full_disk.h"
#include "tests/support/held_open_file.h"
#include "tests/support/stderr_capture.h"
#include "tests/support/temp_data_folder.h"

namespace {

struct SettingsCase {
    const char* text;
    Settings expected;
};

TEST(Settings, ParsesAndClampsLikeFormattedExtraction) {
    const SettingsCase cases[] = {
        {"", {70, 70, false, false}},
        {"150 -5 1", {100, 0, true, false}},
        {"80 60 0", {80, 60, false, false}},
        {"80 60 0 1", {80, 60, false, true}},
        {"80 60 0 1\r\n", {80, 60, false, true}},
        {"80\r\n60\r\n1\r\n0\r\n", {80, 60, true, false}},
        {"abc 60 1 1", {0, 70, false, false}},  // a failed number reads 0, later fields keep defaults
        {"40 x 1 1", {40, 0, false, false}},
        {"40 50 7 1", {40, 50, true, false}},  // a flag other than 0/1 reads on but fails the stream
    };
    for (const SettingsCase& c : cases) EXPECT_EQ(parseSettings(c.text), c.expected) << "text: '" << c.text << "'";
}

TEST(Settings, DefaultsAreWrittenAsFourNumbers) {
    EXPECT_EQ(formatSettings(Settings{}), "70 70 0 0");
    EXPECT_EQ(formatSettings({100, 0, true, true}), "100 0 1 1");
}

TEST(Settings, MissingFileGivesDefaults) {
    TempDataFolder folder;
    EXPECT_EQ(loadSettings(), Settings{});
}

TEST(Settings, RoundTripThroughTheDataFolder) {
    TempDataFolder folder;
    const Settings written{30, 100, true, false};
    ASSERT_TRUE(written.saveSettings());
    EXPECT_EQ(folder.readGameFile("settings.txt"), "30 100 1 0");
    EXPECT_EQ(loadSettings(), written);
}

// A save that cannot be made (Linux: a full disk; Windows: a file that another program holds
// open, which Windows refuses to replace): the old file stays and one line on standard error
// names the file and why.
TEST(Settings, FailedWriteKeepsTheOldFileAndSaysSo) {
    TempDataFolder folder;
    folder.writeGameFile("settings.txt", "10 20 0 0");
    const Settings changed{90, 90, true, true};
    StderrCapture stderrText;
    {
#ifdef _WIN32
        const HeldOpenFile refused(folder.gameFolder() + "settings.txt");
        ASSERT_TRUE(refused.held());
#else
        FullDisk full;
#endif
        EXPECT_FALSE(changed.saveSettings());
    }
    const std::string said = stderrText.text();
    const std::string saying = "ZiroDarezaduza: could not save " + folder.gameFolder() + "settings.txt: ";
    EXPECT_TRUE(isWriteFailureLine(said, saying)) << said;
    EXPECT_EQ(folder.readGameFile("settings.txt"), "10 20 0 0");
    EXPECT_EQ(loadSettings(), (Settings{10, 20, false, false}));
}

TEST(DataFolder, TestRunsKeepTheirOwnFolder) {
    TempDataFolder folder;
    const char separator = dataPathSeparator();
    EXPECT_EQ(dataDirectory(), folder.root() + separator + "ZiroDarezaduza" + separator);
    setEnvironmentValue("VAVEZE_TEST", "dump");
    EXPECT_EQ(dataDirectory(), folder.root() + separator + "ZiroDarezaduzaTest" + separator);
    EXPECT_TRUE(std::filesystem::is_directory(pathFromUtf8(folder.root() + separator + "ZiroDarezaduzaTest")));
}

}  // namespace
