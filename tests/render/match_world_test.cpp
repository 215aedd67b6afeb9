/*
 * Tests drawMatchWorld, which adds other match participants, their name tags and marks, the race
 * goal and shield orbs to a 3D view, by recording the GL calls instead of showing them. The
 * MatchWorld fixture sets up a battle match numbered kMatch, puts the own member (id 0) in the
 * lobby and adds a 20 by 20 ground platform. draw() then runs one scene from kEye toward kLookAt.
 * remote() appends members with the next id, and tests shrink the lobby back to one member between
 * cases. Draws are picked out by mesh and exact packed colour, so each colour constant here
 * identifies one part.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/zirodarezaduza.h"
#include "content/hero_table.h"
#include "multiplayer/hit_rules.h"
#include "render/figure_colors.h"
#include "render/gl_recorder.h"
#include "tests/render/painter_recording.h"
#include "tests/support/temp_data_folder.h"
#include "ui/packed_color.h"

// The match's additions to a 3D view as the GL would receive them, without a display.

namespace {

// kMatch is the match number a member must carry to be drawn; kRemoteHero sets the figure colour
// that figureParts looks for.
constexpr int kMatch = 2;
constexpr int kRemoteHero = 4;
// The eye sits 12 behind and 2 above the look-at point, so the view looks down +z.
const Vec3 kEye{0.0f, 5.0f, -12.0f};
const Vec3 kLookAt{0.0f, 3.0f, 0.0f};

class MatchWorld : public ::testing::Test {
protected:
    MatchWorld() {
        game.renderer.gl = &recorder;
        game.inMatch = true;
        game.matchMode = MatchMode::Battle;
        game.matchNumber = kMatch;
        game.lobby.ownId = 0;
        game.lobby.members.push_back(member(0, {0.0f, 1.0f, -3.0f}));
        game.level = Level{};
        initLevel(game.level);
        addPlatform(game.level, {0.0f, 0.0f, 0.0f}, 20.0f, 20.0f, 0.0f, true, PlatformSolid);
        game.animClock = 0.1f;  // the blink's visible half
    }

    // Builds a member in match kMatch at shownPos, with a state 0.5 s old and two hearts; flags
    // default to InMatch alone.
    static mp::Member member(int id, const Vec3& at, std::uint16_t flags = match_flags::InMatch) {
        mp::Member m;
        m.id = id;
        m.name = "P" + std::to_string(id);
        m.hero = kRemoteHero;
        m.shownPos = at;
        m.matchNumber = kMatch;
        m.statusFlags = flags;
        m.stateAge = 0.5f;
        m.hearts = 2;
        return m;
    }

    // The returned reference points into the members vector and becomes invalid after the next
    // push_back or resize.
    mp::Member& remote(const Vec3& at = {0.0f, 1.0f, 0.0f}, std::uint16_t flags = match_flags::InMatch) {
        game.lobby.members.push_back(member(int(game.lobby.members.size()), at, flags));
        return game.lobby.members.back();
    }

    // Clears the recorded draws, then runs one 640 by 360 scene whose viewport starts at (left,
    // top). cameraEye is given the same eye as the look-at view. The returned list is the
    // recorder's own, so the next draw() overwrites it.
    const std::vector<RecordedDraw>& draw(int left = 0, int top = 0) {
        recorder.draws.clear();
        game.renderer.beginScene3D(left, top, 640, 360, 1.1f);
        game.renderer.setLookAt(kEye, kLookAt);
        game.cameraEye = kEye;
        game.drawMatchWorld(left, top, 640, 360);
        game.renderer.endScene3D();
        return recorder.draws;
    }

    // Matches the colour exactly, alpha included, so parts of one mesh in different colours are
    // told apart.
    std::vector<RecordedDraw> drawsWith(const Mesh& mesh, PackedColor color) const {
        std::vector<RecordedDraw> found;
        for (const RecordedDraw& d : recorder.drawsOf(mesh))
            if (d.color == color) found.push_back(d);
        return found;
    }

    // Body parts of the translucent hero figure: the hero's colour at 55 % alpha.
    int figureParts() const {
        // Counts every draw in that colour, whatever its mesh.
        const PackedColor body = withAlpha(heroInfo(kRemoteHero).color, 140);
        int count = 0;
        for (const RecordedDraw& d : recorder.draws) count += d.color == body ? 1 : 0;
        return count;
    }

    // A shadow is a disc in black at alpha 51.
    std::vector<RecordedDraw> shadows() const { return drawsWith(game.meshSet.disc, packColor(0, 0, 0, 51)); }

    // Turns a recorded draw back into a world position, using the scene's view matrix.
    Vec3 placeOf(const RecordedDraw& d) const { return worldPlace(d, game.renderer.view); }

    TempDataFolder folder;
    ZiroDarezaduza game{""};
    GlRecorder recorder;
};

// Outside a match nothing is drawn, even with a remote member and an untaken shield, and existing
// name tags are left as they are.
TEST_F(MatchWorld, NothingOutsideAMatchAndTheTagsStay) {
    remote();
    game.stage.orbPoints = {{1.0f, 1.0f, 1.0f}};
    game.shieldTaken = {false};
    game.inMatch = false;
    game.nameTags.push_back({"Kept", 1.0f, 2.0f, sf::Color::Red, 1});
    EXPECT_TRUE(draw().empty());
    ASSERT_EQ(game.nameTags.size(), 1u);
    EXPECT_EQ(game.nameTags[0].name, "Kept");
}

// A member is shown only when flagged InMatch without Dying or Out, carrying this match's number,
// with a state under 3 s old: 2.99 shows and 3.0 does not. The stale tag pushed each round must be
// gone after draw, so tags are rebuilt from the shown members only.
TEST_F(MatchWorld, OnlyLiveParticipantsOfThisMatchAreDrawnAndTagged) {
    using namespace match_flags;
    struct Case {
        const char* what;
        std::uint16_t flags;
        int matchNumber;
        float stateAge;
        bool shown;
    };
    const std::vector<Case> cases = {
        {"in the match", InMatch, kMatch, 2.99f, true},
        {"state 3 s old", InMatch, kMatch, 3.0f, false},
        {"death timer running", InMatch | Dying, kMatch, 0.0f, false},
        {"out of the match", InMatch | Out, kMatch, 0.0f, false},
        {"not in the match", 0, kMatch, 0.0f, false},
        {"last match", InMatch, kMatch - 1, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game.lobby.members.resize(1);
        mp::Member& m = remote({0.0f, 1.0f, 0.0f}, c.flags);
        m.matchNumber = c.matchNumber;
        m.stateAge = c.stateAge;
        game.nameTags.push_back({"stale", 0.0f, 0.0f, sf::Color::Red, 0});
        draw();
        EXPECT_EQ(figureParts() > 0, c.shown);
        EXPECT_EQ(shadows().size(), c.shown ? 1u : 0u);
        EXPECT_EQ(game.nameTags.size(), c.shown ? 1u : 0u);
    }
    // The own member, standing in view and in the match, is the local player's to draw.
    game.lobby.members.resize(1);
    draw();
    EXPECT_EQ(figureParts(), 0);
    EXPECT_TRUE(game.nameTags.empty());
}

// Hero 40 is past the table and must fall back to the last entry's colour. Tag coordinates include
// the viewport offset (10, 20), so the view centre (320, 180) becomes (330, 200).
TEST_F(MatchWorld, NameTagAboveTheHeadInTargetPixels) {
    mp::Member& m = remote({0.0f, 1.0f, 0.0f});
    m.name = "Ada";
    m.hero = 40;  // from a peer: clamped to the last hero
    draw(10, 20);
    ASSERT_EQ(game.nameTags.size(), 1u);
    const NameTag& tag = game.nameTags[0];
    // Two units above the feet is the point the camera looks at: the view's centre.
    EXPECT_NEAR(tag.x, 330.0f, 0.01f);
    EXPECT_NEAR(tag.y, 200.0f, 0.01f);
    EXPECT_EQ(tag.name, "Ada");
    EXPECT_EQ(tag.color, toSfColor(heroTable().back().color));
    EXPECT_EQ(tag.hearts, 2);

    // Higher in the world is higher on the screen, right is left as the camera looks down +z.
    game.lobby.members[1].shownPos = {2.0f, 2.0f, 0.0f};
    draw();
    ASSERT_EQ(game.nameTags.size(), 1u);
    EXPECT_LT(game.nameTags[0].x, 320.0f);
    EXPECT_LT(game.nameTags[0].y, 180.0f);
}

// A tag needs the head within 70 of the eye (69.9 passes, 70 fails) and strictly in front of the
// eye's plane. The figure is drawn in every case.
TEST_F(MatchWorld, NoTagFarAwayOrBehindTheCamera) {
    struct Case {
        const char* what;
        Vec3 at;
        bool tagged;
    };
    const std::vector<Case> cases = {
        {"69.9 from the eye", kEye + Vec3{0.0f, 0.0f, 69.9f}, true},
        {"70 from the eye", kEye + Vec3{0.0f, 0.0f, 70.0f}, false},
        {"behind the eye", kEye + Vec3{0.0f, -2.0f, -5.0f}, false},
        {"at the eye's plane", kEye + Vec3{3.0f, -2.0f, 0.0f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game.lobby.members.resize(1);
        remote(c.at);
        draw();
        EXPECT_GT(figureParts(), 0) << "the figure is drawn either way";
        EXPECT_EQ(game.nameTags.size(), c.tagged ? 1u : 0u);
    }
}

TEST_F(MatchWorld, ShadowOnTheHighestFloorNotAboveTheFeet) {
    addPlatform(game.level, {0.0f, 2.0f, 0.0f}, 3.0f, 3.0f, 0.0f, true, PlatformSolid);
    const std::vector<std::pair<Vec3, float>> floors = {
        {{0.0f, 2.05f, 0.0f}, 2.03f},   // on the upper one
        {{0.0f, 2.04f, 0.0f}, 2.03f},
        {{0.0f, 1.9f, 0.0f}, 0.03f},    // under its top: the ground
        {{10.0f, 4.0f, 0.0f}, 0.03f},   // beside it
    };
    for (const auto& [feet, height] : floors) {
        SCOPED_TRACE(feet.y);
        game.lobby.members.resize(1);
        remote(feet);
        draw();
        const std::vector<RecordedDraw> found = shadows();
        ASSERT_EQ(found.size(), 1u);
        EXPECT_TRUE(nearVec(placeOf(found[0]), {feet.x, height, feet.z}, 1e-3f));
        EXPECT_TRUE(nearVec(scaleOf(found[0]), {0.45f, 1.0f, 0.45f}, 1e-3f));
    }
    game.lobby.members.resize(1);
    remote({40.0f, 1.0f, 0.0f});  // over the gap beyond the ground
    draw();
    EXPECT_TRUE(shadows().empty());
}

// The invulnerable body is hidden while animClock mod 0.16 is below 0.08. For example, 1.0 leaves
// 0.04 and hides it, while 0.25 leaves 0.09 and shows it. The spin ring and the tag stay
// throughout.
TEST_F(MatchWorld, InvulnerableFigureBlinksWhileItsMarksStay) {
    remote({0.0f, 1.0f, 0.0f}, match_flags::InMatch | match_flags::Invulnerable | match_flags::Spinning);
    const PackedColor spinRing = packColor(255, 255, 255, 90);
    for (const float t : {0.0f, 0.05f, 0.079f, 0.16f, 1.0f}) {
        SCOPED_TRACE(t);
        game.animClock = t;
        draw();
        EXPECT_EQ(figureParts(), 0);
        EXPECT_EQ(drawsWith(game.meshSet.thinRing, spinRing).size(), 1u);
        EXPECT_EQ(game.nameTags.size(), 1u);
    }
    for (const float t : {0.08f, 0.15f, 0.25f}) {
        SCOPED_TRACE(t);
        game.animClock = t;
        draw();
        EXPECT_GT(figureParts(), 0);
        EXPECT_EQ(drawsWith(game.meshSet.thinRing, spinRing).size(), 1u);
    }
}

// With every mark flag set, each mark is found by its own mesh and colour. They are a spin ring
// 0.55 up scaled 1.7, three whirlpool rings from 1.2 to 2.0 high, a bolt ring scaled 6, breath
// puffs, a domain sphere and a flight glow 0.3 up.
TEST_F(MatchWorld, EveryStatusMark) {
    using namespace match_flags;
    const Vec3 p{1.0f, 1.0f, 2.0f};
    mp::Member& m = remote(p, std::uint16_t(InMatch | Spinning | Whirlpool | Lightning | Breath | Domain | Flying));
    m.facing = 0.5f;
    game.animClock = 0.5f;
    draw();
    const MeshSet& meshes = game.meshSet;

    const std::vector<RecordedDraw> spin = drawsWith(meshes.thinRing, packColor(255, 255, 255, 90));
    ASSERT_EQ(spin.size(), 1u);
    EXPECT_TRUE(nearVec(placeOf(spin[0]), p + Vec3{0.0f, 0.55f, 0.0f}, 1e-3f));
    EXPECT_TRUE(nearVec(scaleOf(spin[0]), {1.7f, 1.0f, 1.7f}, 1e-3f));

    const std::vector<RecordedDraw> whirl = drawsWith(meshes.thinRing, packColor(60, 230, 210, 120));
    ASSERT_EQ(whirl.size(), 3u);
    std::vector<float> heights;
    for (const RecordedDraw& d : whirl) heights.push_back(placeOf(d).y);
    std::sort(heights.begin(), heights.end());
    EXPECT_NEAR(heights[0], 1.2f, 1e-3f);
    EXPECT_NEAR(heights[2], 2.0f, 1e-3f);

    const std::vector<RecordedDraw> bolt = drawsWith(meshes.ring, packColor(255, 250, 120, 150));
    ASSERT_EQ(bolt.size(), 1u);
    EXPECT_TRUE(nearVec(scaleOf(bolt[0]), {6.0f, 1.0f, 6.0f}, 1e-3f));

    // Eight breath puffs run along facing 0.5 at 0.65 up. Puff j has b = j/7 and sits 0.8 + 5.85 b
    // out, from 0.8 to 6.65. Its alpha falls from 200 to (1 - 0.7) * 200 = 60.
    int puffs = 0;
    for (int j = 0; j < 8; ++j) {
        const float b = float(j) / 7.0f;
        const float d = 5.85f * b + 0.8f;
        const PackedColor color = packColor(255, 190, 60, std::uint8_t(int((1.0f - 0.7f * b) * 200.0f)));
        for (const RecordedDraw& draw : drawsWith(meshes.lowSphere, color))
            if (nearVec(placeOf(draw), {p.x + d * std::sin(0.5f), p.y + 0.65f, p.z + d * std::cos(0.5f)}, 1e-3f))
                ++puffs;
    }
    EXPECT_EQ(puffs, 8);

    ASSERT_EQ(drawsWith(meshes.sphere, packColor(255, 205, 60, 35)).size(), 1u);
    EXPECT_TRUE(nearVec(scaleOf(drawsWith(meshes.sphere, packColor(255, 205, 60, 35))[0]), {15.0f, 8.25f, 15.0f}, 1e-2f));
    EXPECT_EQ(drawsWith(meshes.thinRing, packColor(255, 225, 110, 200)).size(), 1u);
    const std::vector<RecordedDraw> flight = drawsWith(meshes.lowSphere, packColor(255, 215, 80, 150));
    ASSERT_EQ(flight.size(), 1u);
    EXPECT_TRUE(nearVec(placeOf(flight[0]), p + Vec3{0.0f, 0.3f, 0.0f}, 1e-3f));
    EXPECT_GT(figureParts(), 0);
}

TEST_F(MatchWorld, RaceGoalOnlyInTheRaces) {
    game.stage.finish = {5.0f, 2.0f, 30.0f};
    const float t = 0.7f;
    game.animClock = t;
    for (const MatchMode mode : {MatchMode::Race, MatchMode::AttackRace}) {
        game.matchMode = mode;
        draw();
        const std::vector<RecordedDraw> ring = drawsWith(game.meshSet.torus, cyclingColor(1.4f * t, 255));
        ASSERT_EQ(ring.size(), 1u);
        EXPECT_TRUE(nearVec(placeOf(ring[0]), game.stage.finish, 1e-3f));
        EXPECT_TRUE(nearVec(scaleOf(ring[0]), {3.0f, 3.0f, 3.0f}, 1e-3f));
        EXPECT_EQ(drawsWith(game.meshSet.disc, packColor(255, 255, 220, 70)).size(), 2u);
    }
    for (const MatchMode mode : {MatchMode::Battle, MatchMode::Together}) {
        game.matchMode = mode;
        draw();
        EXPECT_TRUE(recorder.drawsOf(game.meshSet.torus).empty());
    }
}

// Only points with a false shieldTaken entry draw, and a point with no entry is skipped. In the
// level's trial a missing entry counts as not taken instead.
TEST_F(MatchWorld, ShieldOrbsVanishWhileTakenAndReturn) {
    game.stage.orbPoints = {{2.0f, 1.0f, 0.0f}, {-2.0f, 1.0f, 0.0f}, {0.0f, 1.0f, 4.0f}};
    game.shieldTaken = {false, true};  // the third point has no flag: not a shield of this match
    game.animClock = 0.0f;
    const PackedColor orb = packColor(120, 200, 255, 170);
    draw();
    std::vector<RecordedDraw> orbs = drawsWith(game.meshSet.sphere, orb);
    ASSERT_EQ(orbs.size(), 1u);
    EXPECT_TRUE(nearVec(placeOf(orbs[0]), {2.0f, 1.0f, 0.0f}, 1e-3f));
    EXPECT_EQ(drawsWith(game.meshSet.thinRing, packColor(200, 235, 255)).size(), 1u);

    game.shieldTaken[1] = false;
    draw();
    orbs = drawsWith(game.meshSet.sphere, orb);
    ASSERT_EQ(orbs.size(), 2u);
    // The second bobs by 0.15 sin(2t + 1).
    bool found = false;
    for (const RecordedDraw& d : orbs) found |= nearVec(placeOf(d), {-2.0f, 1.0f + 0.15f * std::sin(1.0f), 0.0f}, 1e-3f);
    EXPECT_TRUE(found);
}

}  // namespace
