#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "app/zirodarezaduza.h"
#include "platform/platform.h"
#include "tests/support/beyond_ansi.h"
#include "tests/support/temp_data_folder.h"

namespace {

// Lines end in a bare \n on every system, or no golden log would match; the output folder may
// be named beyond the ANSI code page.
TEST(TestLogFile, LinesAreCompleteAndInOrder) {
    const TempDataFolder folder;
    ZiroDarezaduza game("dump");
    game.outDir = folder.root() + "/" + kBeyondAnsi;
    EXPECT_FALSE(game.openTestLog()) << "its folder is not there yet";
    makeFolders(game.outDir);
    std::ofstream(pathFromUtf8(game.outDir + "/log.txt")) << "an older run's log\n";
    ASSERT_TRUE(game.openTestLog());
    game.logLine("first");
    game.logLine("  second");
    // Flushed at once: readable before the stream closes.
    std::ifstream log(pathFromUtf8(game.outDir + "/log.txt"), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "first\n  second\n");
}

}  // namespace
