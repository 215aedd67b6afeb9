#include <gtest/gtest.h>

#include <array>
#include <string>

#include <SFML/Graphics/Image.hpp>
#include <SFML/OpenGL.hpp>
#include <SFML/Window/Context.hpp>

#include "app/zirodarezaduza.h"
#include "tests/render/gl_test_display.h"
#include "tests/support/scoped_env.h"
#include "tests/support/shot_folder.h"
#include "tests/support/temp_data_folder.h"

namespace {

// Occlusion queries (GL 1.5), looked up at run time: the game's own headers are GL 1.x.
using GenQueriesFunction = void(APIENTRY*)(GLsizei, GLuint*);
using DeleteQueriesFunction = void(APIENTRY*)(GLsizei, const GLuint*);
using BeginQueryFunction = void(APIENTRY*)(GLenum, GLuint);
using EndQueryFunction = void(APIENTRY*)(GLenum);
using GetQueryObjectFunction = void(APIENTRY*)(GLuint, GLenum, GLuint*);
constexpr GLenum kSamplesPassed = 0x8914;
constexpr GLenum kQueryResultAvailable = 0x8867;

// A mark in a target's stream of GL commands: done once everything given before it is done.
// Asking whether it is done never waits, so it never finishes anything itself.
class Marks {
public:
    Marks()
        : genQueries(reinterpret_cast<GenQueriesFunction>(sf::Context::getFunction("glGenQueries"))),
          deleteQueries(reinterpret_cast<DeleteQueriesFunction>(sf::Context::getFunction("glDeleteQueries"))),
          beginQuery(reinterpret_cast<BeginQueryFunction>(sf::Context::getFunction("glBeginQuery"))),
          endQuery(reinterpret_cast<EndQueryFunction>(sf::Context::getFunction("glEndQuery"))),
          getQueryObject(reinterpret_cast<GetQueryObjectFunction>(sf::Context::getFunction("glGetQueryObjectuiv"))) {}
    bool available() const { return genQueries && deleteQueries && beginQuery && endQuery && getQueryObject; }

    GLuint place(sf::RenderTexture& target) const {
        GLuint mark = 0;
        if (!target.setActive(true)) return mark;
        genQueries(1, &mark);
        beginQuery(kSamplesPassed, mark);
        endQuery(kSamplesPassed);
        return mark;
    }
    bool done(sf::RenderTexture& target, GLuint mark) const {
        if (!target.setActive(true)) return false;
        GLuint ready = 0;
        getQueryObject(mark, kQueryResultAvailable, &ready);
        return ready != 0;
    }
    void remove(sf::RenderTexture& target, GLuint mark) const {
        if (target.setActive(true)) deleteQueries(1, &mark);
    }

private:
    GenQueriesFunction genQueries;
    DeleteQueriesFunction deleteQueries;
    BeginQueryFunction beginQuery;
    EndQueryFunction endQuery;
    GetQueryObjectFunction getQueryObject;
};

// Nothing shows a test run's target, so its frame end is all that keeps the GL driver from
// queueing frame after frame: each frame is shown (antialiased samples resolved into the
// texture), and by the end of a frame everything given before the frame before it ended is done.
TEST(TestFrameEndGl, FramesAreShownAndNeverPileUp) {
    if (!glTestDisplayReady()) GTEST_SKIP() << "no display: run under xvfb-run";
    for (const char* antialias : {"0", "4"}) {
        SCOPED_TRACE(std::string("ZD_TEST_AA=") + antialias);
        TempDataFolder folder;
        const ScopedEnv out("VAVEZE_OUT", folder.root());
        const ScopedEnv aa("ZD_TEST_AA", antialias);
        ZiroDarezaduza game("cutscene");
        ASSERT_TRUE(game.initGame());
        sf::RenderTexture& target = *game.testTexture;
        // Windows hands out GL functions only while a context is current.
        ASSERT_TRUE(target.setActive(true));
        const Marks marks;
        if (!marks.available()) GTEST_SKIP() << "this GL has no queries to follow the driver's work with";
        std::array<GLuint, 2> placed{};  // in the frame before, in this frame
        for (int frame = 1; frame <= 12; ++frame) {
            placed = {placed[1], marks.place(target)};
            game.frameStep();
            ASSERT_TRUE(game.running);
            if (frame > 1) {
                EXPECT_TRUE(marks.done(target, placed[0])) << "a mark given before frame " << frame - 1 << "'s end";
            }
            marks.remove(target, placed[0]);
        }
        marks.remove(target, placed[1]);
        const sf::Image held = target.getTexture().copyToImage();
        EXPECT_EQ(differingPixels(held, targetImage(target)), 0) << "the texture holds the last frame";
    }
}

}  // namespace
