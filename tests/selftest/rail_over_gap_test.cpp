#include <gtest/gtest.h>

#include "level/platform_motion.h"
#include "selftest/autopilot_geometry.h"
#include "tests/selftest/autopilot_fixture.h"

namespace {

// Path jumps of chapter levels whose grind rail ends over the landing platform: the rail
// runs from the path platform before the jump to the one after it, and its falling last
// stretch crosses the arc of a full jump over the gap.
class RailOverGap : public AutopilotFixture {
protected:
    struct Outcome {
        int rail = -1;  // the first rail ridden
        bool landed = false;
        bool fell = false;  // a fall or a lava bounce
    };

    // Chapter c's level, the hero standing in the middle of route position `from`.
    void standBeforeGap(int chapter, int from) {
        game.startLevel(chapter, 0);
        game.noDamage = true;
        fromPlatform = game.level.route[std::size_t(from)];
        toPlatform = game.level.route[std::size_t(from + 1)];
        standOn(fromPlatform);
        game.routeTarget = from + 1;
    }

    // A player's own input: run at the target, jump where the autopilot jumps (the point one
    // unit ahead has left the platform) and hold the jump for holdFrames only.
    void playerFrame(int holdFrames) {
        const Platform& target = game.level.platforms[std::size_t(toPlatform)];
        const Vec3 dir = flatUnit(flatOffset(hero().pos, target.pos));
        game.input = InputState{};
        game.player2Input = InputState{};
        game.setMoveFromWorldDir(dir);
        const Platform& from = game.level.platforms[std::size_t(fromPlatform)];
        if (jumpFrame < 0 && hero().onGround && !platformOverlaps(from, hero().pos + dir, 0.0f)) {
            jumpFrame = frameCount;
            game.input.jumpPressed = true;
        }
        game.input.jumpHeld = jumpFrame >= 0 && frameCount - jumpFrame < holdFrames;
        game.updatePlaying(kStep);
        game.handBackToFirstPlayer();
    }

    // The jump over the gap; with holdFrames below 0 the autopilot plays it.
    Outcome jump(int holdFrames) {
        Outcome outcome;
        jumpFrame = -1;
        for (frameCount = 0; frameCount < 240; ++frameCount) {
            if (holdFrames < 0)
                frame();
            else
                playerFrame(holdFrames);
            if (outcome.rail < 0) outcome.rail = hero().rail;
            if (hero().onGround && hero().platform == toPlatform) {
                outcome.landed = true;
                break;
            }
            if (hero().deathTimer > 0.0f || hero().lavaTouches > 0) {
                outcome.fell = true;
                break;
            }
        }
        return outcome;
    }

    int fromPlatform = -1;
    int toPlatform = -1;
    int frameCount = 0;
    int jumpFrame = -1;
};

// The autopilot holds every jump to its full height, catches the rail near the top of the
// arc and is thrown on past the target by the rail's end; without the rail the same jump
// lands, and a player's short hop from the same edge stays under the rail and lands.
TEST_F(RailOverGap, AFullJumpRidesTheRailPastTheTargetAShortHopLands) {
    struct Case {
        int chapter;
        int from;  // route position before the gap
        int rail;
    };
    const Case cases[] = {
        {3, 5, 0},    // platforms 7 to 9, thrown on against the side of 11
        {12, 9, 0},   // platforms 16 to 19, thrown on into the lava
        {18, 10, 1},  // platforms 19 to 21, thrown on against the side of 23
    };
    constexpr int kAutopilot = -1;
    constexpr int kShortHop = 4;
    for (const Case& c : cases) {
        standBeforeGap(c.chapter, c.from);
        const Outcome autopilot = jump(kAutopilot);
        EXPECT_EQ(autopilot.rail, c.rail) << "chapter " << c.chapter;
        EXPECT_FALSE(autopilot.landed) << "chapter " << c.chapter;
        EXPECT_TRUE(autopilot.fell) << "chapter " << c.chapter;

        standBeforeGap(c.chapter, c.from);
        game.level.rails.clear();
        EXPECT_TRUE(jump(kAutopilot).landed) << "chapter " << c.chapter << " without the rail";

        standBeforeGap(c.chapter, c.from);
        const Outcome player = jump(kShortHop);
        EXPECT_EQ(player.rail, -1) << "chapter " << c.chapter;
        EXPECT_TRUE(player.landed) << "chapter " << c.chapter;
        EXPECT_EQ(game.falls, 0) << "chapter " << c.chapter;
    }
}

}  // namespace
