#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/stat.h>
#include <unistd.h>

#include "app/zirodarezaduza.h"
#include "tests/support/temp_data_folder.h"

namespace fs = std::filesystem;

namespace {

#ifndef _WIN32
enum class Odd { Fifo, DevZero, Folder, Large };

void makeOddFile(const std::string& path, Odd kind) {
    switch (kind) {
    case Odd::Fifo: ASSERT_EQ(mkfifo(path.c_str(), 0600), 0) << path; break;
    case Odd::DevZero: fs::create_symlink("/dev/zero", path); break;
    case Odd::Folder: fs::create_directory(path); break;
    case Odd::Large:
        // Text every reader would take, padded past the limit.
        std::ofstream(path) << "1 1 1 1 1 1 1 1\nJump=Enter\n";
        fs::resize_file(path, 70 * 1024);
        break;
    }
}
#endif

// Start-up reads every data file; a FIFO, a link to /dev/zero, a folder or an oversized file
// in their places read as missing files: the game starts at once with the defaults.
TEST(OddDataFiles, StartUpReadsThemAsMissing) {
#ifdef _WIN32
    GTEST_SKIP() << "FIFOs, /dev/zero and alarm() are POSIX only";
#else
    const Odd kinds[] = {Odd::Fifo, Odd::DevZero, Odd::Folder, Odd::Large};
    for (const Odd kind : kinds) {
        TempDataFolder folder;
        fs::create_directories(folder.gameFolder());
        for (const char* name : {"settings.txt", "controls.txt", "slot1.txt", "relics1.txt", "mastery.txt"})
            makeOddFile(folder.gameFolder() + name, kind);

        alarm(30);  // a reader that blocks or reads without end fails the test instead of hanging it
        ZiroDarezaduza game("");
        game.loadMastery();
        const std::int64_t relics = loadRelicMask(0);
        alarm(0);

        EXPECT_EQ(game.settings, Settings{}) << int(kind);
        EXPECT_FALSE(game.saveSlots[0].exists) << int(kind);
        EXPECT_EQ(relics, 0) << int(kind);
        EXPECT_EQ(game.masteryXp, std::vector<int>(game.masteryXp.size(), 0)) << int(kind);
        for (const controls::Action& action : game.controls.actions)
            EXPECT_EQ(action.keys, action.defaultKeys) << int(kind) << " " << action.name;
    }
#endif
}

}  // namespace
