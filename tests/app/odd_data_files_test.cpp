#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "app/zirodarezaduza.h"
#include "platform/platform.h"
#include "tests/support/temp_data_folder.h"

namespace fs = std::filesystem;

namespace {

enum class Odd { Fifo, DevZero, Folder, Large };

void makeOddFile(const std::string& path, Odd kind) {
    switch (kind) {
#ifndef _WIN32
    case Odd::Fifo: ASSERT_EQ(mkfifo(path.c_str(), 0600), 0) << path; break;
    case Odd::DevZero: fs::create_symlink("/dev/zero", path); break;
#else
    case Odd::Fifo:
    case Odd::DevZero: FAIL() << "no FIFOs and no /dev/zero on Windows"; break;
#endif
    case Odd::Folder: fs::create_directory(pathFromUtf8(path)); break;
    case Odd::Large:
        // Text every reader would take, padded past the limit.
        std::ofstream(pathFromUtf8(path), std::ios::binary) << "1 1 1 1 1 1 1 1\nJump=Enter\n";
        fs::resize_file(pathFromUtf8(path), 70 * 1024);
        break;
    }
}

// Start-up reads every data file; a FIFO, a link to /dev/zero, a folder or an oversized file
// in their places read as missing files: the game starts at once with the defaults. Windows
// has folders and large files alone.
TEST(OddDataFiles, StartUpReadsThemAsMissing) {
#ifdef _WIN32
    const Odd kinds[] = {Odd::Folder, Odd::Large};
#else
    const Odd kinds[] = {Odd::Fifo, Odd::DevZero, Odd::Folder, Odd::Large};
#endif
    for (const Odd kind : kinds) {
        TempDataFolder folder;
        fs::create_directories(pathFromUtf8(folder.gameFolder()));
        for (const char* name : {"settings.txt", "controls.txt", "slot1.txt", "relics1.txt", "mastery.txt"})
            makeOddFile(folder.gameFolder() + name, kind);

#ifndef _WIN32
        alarm(30);  // a reader that blocks or reads without end fails the test instead of hanging it
#endif
        ZiroDarezaduza game("");
        game.loadMastery();
        const std::int64_t relics = loadRelicMask(0);
#ifndef _WIN32
        alarm(0);
#endif

        EXPECT_EQ(game.settings, Settings{}) << int(kind);
        EXPECT_FALSE(game.saveSlots[0].exists) << int(kind);
        EXPECT_EQ(relics, 0) << int(kind);
        EXPECT_EQ(game.masteryXp, std::vector<int>(game.masteryXp.size(), 0)) << int(kind);
        for (const controls::Action& action : game.controls.actions)
            EXPECT_EQ(action.keys, action.defaultKeys) << int(kind) << " " << action.name;
    }
}

}  // namespace
