#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/data_folder.h"
#include "app/save_slot.h"
#include "app/settings.h"
#include "app/zirodarezaduza.h"
#include "platform/platform.h"
#include "tests/support/beyond_ansi.h"
#include "tests/support/temp_data_folder.h"

namespace fs = std::filesystem;

namespace {

// The player's data folder under a user name beyond the ANSI code page: every save reads back,
// and the files are where the system's own name for the folder says.
TEST(DataFolderBeyondAnsi, SavesAndLoadsRoundTrip) {
    const TempDataFolder folder(kBeyondAnsi + "-");
    const std::string data = dataDirectory();
    EXPECT_EQ(data.substr(0, folder.root().size()), folder.root());

    const Settings settings{30, 100, true, false};
    ASSERT_TRUE(settings.saveSettings());
    EXPECT_EQ(loadSettings(), settings);
    SaveSlot slot;
    slot.exists = true;
    slot.chaptersCleared = 4;
    slot.bankedSparks = 1234;
    ASSERT_TRUE(saveSlot(1, slot));
    EXPECT_EQ(loadSlot(1), slot);
    ASSERT_TRUE(saveRelicMask(1, 0x5));
    EXPECT_EQ(loadRelicMask(1), 0x5);
    std::ofstream(pathFromUtf8(data + "player_name.txt"), std::ios::binary) << "Zoe 7\r\n";
    ZiroDarezaduza game("");
    game.loadPlayerName();
    EXPECT_EQ(game.playerName, "Zoe 7");

    // The same files, reached by the system's own UTF-16 names.
    const fs::path root = fs::temp_directory_path();
    fs::path found;
    for (const fs::directory_entry& entry : fs::directory_iterator(root))
        if (entry.path().filename().u16string().rfind(u"zd-test-" + kBeyondAnsi16 + u"-", 0) == 0 &&
            fs::exists(entry.path() / u"ZiroDarezaduza" / u"slot2.txt"))
            found = entry.path();
    ASSERT_FALSE(found.empty()) << "no folder named zd-test-" << kBeyondAnsi << "-... holds slot2.txt";
    std::ifstream settingsFile(found / u"ZiroDarezaduza" / u"settings.txt", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(settingsFile)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "30 100 1 0");
}

}  // namespace
