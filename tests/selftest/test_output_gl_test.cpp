#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include <SFML/Graphics/Image.hpp>

#include "app/zirodarezaduza.h"
#include "platform/platform.h"
#include "tests/render/gl_test_display.h"
#include "tests/support/full_disk.h"
#include "tests/support/held_open_file.h"
#include "tests/support/stderr_capture.h"
#include "tests/support/scoped_env.h"
#include "tests/support/shot_folder.h"
#include "tests/support/temp_data_folder.h"

namespace fs = std::filesystem;

namespace {

class TestOutputGl : public ::testing::Test {
protected:
    void SetUp() override {
        if (!glTestDisplayReady()) GTEST_SKIP() << "no display: run under xvfb-run";
        fs::create_directories(out);
        ASSERT_TRUE(game.initGame());
        game.drawFrame();
    }

    TempDataFolder folder;
    std::string out = folder.root() + "/out";
    ScopedEnv outEnv{"VAVEZE_OUT", out};
    ZiroDarezaduza game{"dump"};
};

// A screenshot is the whole test frame as a PNG that reads back pixel for pixel.
TEST_F(TestOutputGl, ScreenshotHoldsTheFrame) {
    ASSERT_TRUE(game.saveScreenshot("title"));
    sf::Image saved;
    ASSERT_TRUE(saved.loadFromFile(out + "/title.png"));
    EXPECT_EQ(saved.getSize(), sf::Vector2u(1280, 720));
    EXPECT_EQ(differingPixels(saved, targetImage(*game.testTexture)), 0);
    EXPECT_FALSE(game.testOutputFailed);
}

// A screenshot that cannot be written (Linux: a full disk; Windows: a file of its name that
// another program holds open, which Windows refuses to replace) leaves no empty or partial PNG; the run is marked
// failed and says which file.
TEST_F(TestOutputGl, AScreenshotThatCannotBeWrittenFailsTheRun) {
    StderrCapture stderrText;
    {
#ifdef _WIN32
        std::ofstream(pathFromUtf8(out + "/title.png"), std::ios::binary) << "old";
        const HeldOpenFile refused(out + "/title.png");
        ASSERT_TRUE(refused.held());
#else
        FullDisk full(1000);
#endif
        EXPECT_FALSE(game.saveScreenshot("title"));
    }
    const std::string said = stderrText.text();
    const std::string saying = "ZiroDarezaduza: could not write " + out + "/title.png: ";
    EXPECT_TRUE(isWriteFailureLine(said, saying)) << said;
#ifdef _WIN32
    std::ifstream old(pathFromUtf8(out + "/title.png"), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(old), {}), "old");
    const std::vector<fs::path> kept = {"log.txt", "title.png"};
#else
    const std::vector<fs::path> kept = {"log.txt"};
#endif
    EXPECT_TRUE(game.testOutputFailed);
    for (const fs::directory_entry& entry : fs::directory_iterator(pathFromUtf8(out)))
        EXPECT_NE(std::find(kept.begin(), kept.end(), entry.path().filename()), kept.end())
            << "left behind: " << entry.path();
}

}  // namespace
