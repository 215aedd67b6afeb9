#include <gtest/gtest.h>

#include <filesystem>

#include <SFML/Graphics/Image.hpp>

#include "app/zirodarezaduza.h"
#include "tests/render/gl_test_display.h"
#include "tests/support/full_disk.h"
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

// On a full disk no empty or partial PNG is left, the run is marked failed and says which file.
TEST_F(TestOutputGl, AScreenshotThatCannotBeWrittenFailsTheRun) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no per-process file size limit to stand in for a full disk";
#else
    StderrCapture stderrText;
    {
        FullDisk full(1000);
        EXPECT_FALSE(game.saveScreenshot("title"));
    }
    const std::string said = stderrText.text();
    EXPECT_EQ(said, "ZiroDarezaduza: could not write " + out + "/title.png: File too large\n");
    EXPECT_TRUE(game.testOutputFailed);
    for (const fs::directory_entry& entry : fs::directory_iterator(out))
        EXPECT_EQ(entry.path().filename(), "log.txt") << "left behind: " << entry.path();
#endif
}

}  // namespace
