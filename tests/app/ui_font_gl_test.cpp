#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <sys/stat.h>

#include "app/ui_font.h"
#include "app/zirodarezaduza.h"
#include "platform/platform.h"
#include "tests/render/gl_test_display.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_data_folder.h"

namespace {

// Drawing a glyph needs a GL context, so these run under the test display.
class UiFontGl : public ::testing::Test {
protected:
    void SetUp() override {
        if (!glTestDisplayReady()) GTEST_SKIP() << "no display: run under xvfb-run";
        unsetenv("ZD_FONT_PATH");
        fonts = uiFontCandidates();
        ASSERT_GE(fonts.size(), 2u);
        // The first quarter of the first system font: it opens, but its letters are gone.
        std::ifstream whole(fonts[0], std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(whole)), std::istreambuf_iterator<char>());
        ASSERT_GT(bytes.size(), 1000u) << fonts[0];
        std::ofstream(truncated, std::ios::binary) << bytes.substr(0, bytes.size() / 4);
    }

    TempDataFolder folder;
    std::vector<std::string> fonts;
    std::string truncated = folder.root() + "/truncated.ttf";
};

TEST_F(UiFontGl, ATruncatedFontIsPassedOver) {
    sf::Font font;
    ASSERT_TRUE(font.loadFromFile(truncated)) << "the cut file still opens";
    EXPECT_FALSE(fontDrawsLetters(font));

    EXPECT_TRUE(loadFirstUsableFont(font, {truncated, fonts[1]}));
    EXPECT_TRUE(fontDrawsLetters(font));
    EXPECT_FALSE(loadFirstUsableFont(font, {truncated, folder.root() + "/missing.ttf"}));
}

// A FIFO would block the font library's open for good and a device would never end; a file
// past the size limit is no font, even one that would load. Each is passed over unopened.
TEST_F(UiFontGl, AnythingButARegularFileWithinTheLimitIsPassedOver) {
#ifdef _WIN32
    GTEST_SKIP() << "FIFOs and /dev/zero are POSIX only";
#else
    const std::string fifo = folder.root() + "/fifo.ttf";
    const std::string subfolder = folder.root() + "/folder.ttf";
    const std::string oversized = folder.root() + "/oversized.ttf";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directory(subfolder);
    std::filesystem::copy_file(fonts[0], oversized);
    std::filesystem::resize_file(oversized, kMaxFontFileBytes + 1);  // sparse: costs no disk

    sf::Font font;
    ASSERT_TRUE(font.loadFromFile(oversized)) << "the padded font still loads when opened";
    const std::vector<std::string> unusable = {fifo, subfolder, "/dev/zero", oversized};
    EXPECT_FALSE(loadFirstUsableFont(font, unusable));

    std::vector<std::string> withAGoodFont = unusable;
    withAGoodFont.push_back(fonts[1]);
    EXPECT_TRUE(loadFirstUsableFont(font, withAGoodFont));
    EXPECT_TRUE(fontDrawsLetters(font));
#endif
}

TEST_F(UiFontGl, StartUpFailsWhenOnlyATruncatedFontIsLeft) {
    const ScopedEnv out("VAVEZE_OUT", folder.root());
    const ScopedEnv only("ZD_FONT_PATH", truncated);
    testing::internal::CaptureStderr();
    EXPECT_EQ(runGame("dump"), ExitStartupFailed);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "ZiroDarezaduza: no usable font found\n");
}

}  // namespace
