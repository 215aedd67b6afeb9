/*
 * Drives the menu backdrop of the game object into a GL recorder and checks the draws it receives:
 * colour, model-view, count and lit flag. A second renderer, painter and recorder draw the
 * expected figure alone, so most tests compare against that reference instead of fixed numbers.
 * draw clears the recorder, sets the state, draws the backdrop at 640x360 for a world and ends the
 * scene; sceneDraws measures the scene without figures through the Mastery state. Shadows and orbs
 * are found by exact colour on the disc and octahedron meshes and placed in world space through
 * the game's current view.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "app/zirodarezaduza.h"
#include "content/boss_table.h"
#include "content/hero_table.h"
#include "content/world_table.h"
#include "level/backdrop_level.h"
#include "render/gl_recorder.h"
#include "tests/render/painter_recording.h"
#include "tests/support/temp_data_folder.h"

// The scene behind the menus as the GL would receive it: the world's small island and the
// figures of each screen.

namespace {

// Black at alpha 89; shadows are found by exact colour on the disc mesh, so this must equal what
// the backdrop submits.
constexpr PackedColor kShadow = packColor(0, 0, 0, 89);

// Lists match only with equal length and, pair by pair in order, equal colour, model-view and
// count; no other field is compared.
bool sameDraws(const std::vector<RecordedDraw>& a, const std::vector<RecordedDraw>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].color != b[i].color || !(a[i].modelView == b[i].modelView) || a[i].count != b[i].count) return false;
    return true;
}

class MenuBackdrop : public ::testing::Test {
protected:
    MenuBackdrop() {
        // Game and reference submit to separate recorders, so their draws never mix.
        game.renderer.gl = &recorder;
        reference.gl = &referenceRecorder;
        // The game's painter is checked to hold a pillarFloor of -14 on the title screens, and the
        // reference painter takes the same value so its figures come out alike.
        referencePainter.pillarFloor = -14.0f;
        game.animClock = 0.0f;
    }

    const std::vector<RecordedDraw>& draw(GameState state, int world = 0) {
        // Clearing first keeps only this frame; the returned reference is overwritten by the next
        // call, which is why callers copy the list when they keep two.
        recorder.draws.clear();
        game.gameState = state;
        game.drawMenuBackdrop(640, 360, world);
        // The scene is ended before reading, as referenceDraws also does, so both lists cover the
        // same span.
        game.renderer.endScene3D();
        return recorder.draws;
    }

    // The draws of the scene alone: a state without figures, from the same world.
    std::size_t sceneDraws(int world = 0) {
        // Mastery draws no figures, so its count is the scene alone; the caller's state is put
        // back because draw overwrote it.
        const GameState state = game.gameState;
        const std::size_t count = draw(GameState::Mastery, world).size();
        game.gameState = state;
        return count;
    }

    // What a painter with an identity view submits for the same figure.
    const std::vector<RecordedDraw>& referenceDraws(const std::function<void(const ModelPainter&)>& paint) {
        referenceRecorder.draws.clear();
        reference.beginScene3D(0, 0, 640, 360, 1.0f);
        paint(referencePainter);
        reference.endScene3D();
        return referenceRecorder.draws;
    }

    std::vector<RecordedDraw> withColor(const Mesh& mesh, PackedColor color) const {
        std::vector<RecordedDraw> found;
        for (const RecordedDraw& d : recorder.drawsOf(mesh))
            if (d.color == color) found.push_back(d);
        return found;
    }

    // Translucent, so drawn farthest first: returned in the order of their x.
    std::vector<RecordedDraw> shadows() const {
        std::vector<RecordedDraw> found = withColor(game.meshSet.disc, kShadow);
        // Sorted by world x so tests can index shadows from left to right whatever order the
        // backdrop drew them in.
        std::sort(found.begin(), found.end(), [this](const RecordedDraw& a, const RecordedDraw& b) {
            return at(a).x < at(b).x;
        });
        return found;
    }
    std::vector<RecordedDraw> orbs(PackedColor color) const { return withColor(game.meshSet.octahedron, color); }
    // Uses the view held by the game's renderer after the last draw, so call it only after the
    // draw it reads.
    Vec3 at(const RecordedDraw& d) const { return worldPlace(d, game.renderer.view); }

    void chooseButton(int id) {
        MenuButton button;
        button.id = id;
        // The chapter screens read the chapter from the selected button's id, as the tests below
        // rely on.
        game.menuButtons = {button};
        game.menuSelection = 0;
    }

    void useSlotWithCleared(int cleared) {
        // Makes slot 0 a current, existing save with the given number of cleared chapters, which
        // decides what counts as beaten, next or locked.
        game.currentSlot = 0;
        game.saveSlots[0].exists = true;
        game.saveSlots[0].chaptersCleared = cleared;
    }

    TempDataFolder folder;
    ZiroDarezaduza game{""};
    GlRecorder recorder;
    GlRecorder referenceRecorder;
    Renderer3D reference;
    MeshSet referenceMeshes;
    ModelPainter referencePainter{reference, referenceMeshes};
};

TEST_F(MenuBackdrop, TheHeroRingOfTheTitleLikeScreens) {
    for (const GameState state : {GameState::Title, GameState::Saves, GameState::Settings, GameState::ControlsScreen}) {
        draw(state);
        const std::vector<RecordedDraw> found = shadows();
        // Every title-like screen has 18 shadows, each 4.3 from the centre in xz, at height 0.03
        // and with a disc scale of 0.5.
        ASSERT_EQ(found.size(), 18u) << gameStateName(state);
        for (const RecordedDraw& shadow : found) {
            EXPECT_NEAR(lengthXZ(at(shadow)), 4.3f, 1e-3f);
            EXPECT_NEAR(at(shadow).y, 0.03f, 1e-3f);
            EXPECT_NEAR(scaleOf(shadow).x, 0.5f, 1e-4f);
        }
        const std::vector<RecordedDraw> orb = orbs(packColor(255, 250, 210));
        ASSERT_EQ(orb.size(), 2u);
        // The first of the two orb draws sits 3.2 above the centre.
        EXPECT_TRUE(nearVec(at(orb[0]), {0.0f, 3.2f, 0.0f}, 1e-3f));
    }
    EXPECT_NEAR(lengthVec3(game.cameraEye - Vec3{0.0f, 2.2f, 0.0f}), 15.0f, 1e-3f);
    // The camera stays 15 from (0, 2.2, 0) at a pitch of 0.32 radians, so its height is 2.2 + 15 *
    // sin(0.32) ≈ 6.92.
    EXPECT_NEAR(game.cameraEye.y, 2.2f + 15.0f * std::sin(0.32f), 1e-3f);
    EXPECT_EQ(game.painter.pillarFloor, -14.0f);
}

TEST_F(MenuBackdrop, TheSceneIsBuiltOncePerWorld) {
    draw(GameState::Title, 3);
    EXPECT_EQ(game.backdropWorld, 3);
    EXPECT_EQ(game.backdropLevel, buildBackdropLevel(3));
    game.backdropLevel.decorations.clear();  // a rebuild would bring them back
    // Another screen on the same world reuses the cached level, so the cleared decorations stay
    // gone.
    draw(GameState::Chapters, 3);
    EXPECT_TRUE(game.backdropLevel.decorations.empty());
    // A new world rebuilds the level and records the world it was built for.
    draw(GameState::Chapters, 5);
    EXPECT_EQ(game.backdropWorld, 5);
    EXPECT_EQ(game.backdropLevel, buildBackdropLevel(5));
}

TEST_F(MenuBackdrop, TheSceneHasTheIslandTheGroundAndTheDecorations) {
    draw(GameState::Mastery, 4);
    const std::vector<RecordedDraw> ground =
        withColor(game.meshSet.disc, lerpColor(worldTable()[4].groundColor, packColor(0, 0, 0), 0.4f));
    ASSERT_EQ(ground.size(), 1u);
    EXPECT_TRUE(nearVec(at(ground[0]), {0.0f, -14.0f, 0.0f}, 1e-3f));
    EXPECT_TRUE(nearVec(scaleOf(ground[0]), {200.0f, 1.0f, 200.0f}, 1e-2f));
    EXPECT_TRUE(ground[0].lit);
    EXPECT_TRUE(shadows().empty());

    const std::vector<RecordedDraw>& expected = referenceDraws([&](const ModelPainter& painter) {
        for (const Platform& platform : game.backdropLevel.platforms) painter.drawPlatform(platform, 4);
        for (const Decoration& decoration : game.backdropLevel.decorations) painter.drawDecoration(decoration, 4);
    });
    // The +1 is the ground disc; with no shadows there are no figures, so the rest is the level's
    // platforms and decorations.
    EXPECT_EQ(recorder.draws.size(), expected.size() + 1);
}

TEST_F(MenuBackdrop, TheChapterListShowsBeatenBossesTheNextOrbAndLockedOrbs) {
    useSlotWithCleared(3);
    const std::size_t scene = sceneDraws();
    // Counts the draws of a boss row standing alone at the origin in its moving state at time
    // zero, through the reference painter.
    const auto bossDraws = [&](int row) {
        return referenceDraws([&](const ModelPainter& painter) {
                   BossFight fight = initBossFight(row, game.backdropLevel);
                   fight.pos = {};
                   fight.state = BossMoving;
                   painter.drawBoss(fight, 0.0f);
               }).size();
    };

    chooseButton(19);
    draw(GameState::Chapters);
    // With three chapters cleared, chapter 19 shows a grey locked orb of two draws.
    EXPECT_EQ(orbs(packColor(90, 90, 100)).size(), 2u) << "chapter 19 is locked";

    chooseButton(3);
    draw(GameState::Chapters);
    // The next chapter's orb takes the accent colour of that chapter's world and sits 1.6 above
    // the origin.
    const PackedColor next = worldTable()[std::size_t(chapterTable()[3].world)].accentColor;
    const std::vector<RecordedDraw> orb = orbs(next);
    ASSERT_EQ(orb.size(), 2u) << "chapter 3 is the next to play";
    EXPECT_TRUE(nearVec(at(orb[0]), {0.0f, 1.6f, 0.0f}, 1e-3f));

    chooseButton(2);
    draw(GameState::Chapters);
    // A beaten chapter's frame is the scene plus exactly that boss's draws, with no orb.
    EXPECT_EQ(recorder.draws.size(), scene + bossDraws(2)) << "chapter 2's boss is beaten";

    // A game without a save shows every boss, and Back frames the camera on the last one.
    game.currentSlot = -1;
    chooseButton(100);
    draw(GameState::Chapters);
    EXPECT_EQ(recorder.draws.size(), scene + bossDraws(19));
    const float size = bossRow(19).size;
    // The camera frames the boss from 5 * size + 6 away, around the point 1.6 * size above the
    // origin; for a size of 2 that is 16 from (0, 3.2, 0).
    EXPECT_NEAR(lengthVec3(game.cameraEye - Vec3{0.0f, 1.6f * size, 0.0f}), 5.0f * size + 6.0f, 1e-3f);
}

// Selections past the end or below zero must not index the button list; the camera check shows
// which boss row is framed in each case.
TEST_F(MenuBackdrop, ASelectionOutsideTheButtonListReadsNoButton) {
    game.menuButtons.clear();
    game.menuSelection = 7;
    draw(GameState::Chapters);
    const float size = bossRow(0).size;
    EXPECT_NEAR(lengthVec3(game.cameraEye - Vec3{0.0f, 1.6f * size, 0.0f}), 5.0f * size + 6.0f, 1e-3f);

    chooseButton(4);
    game.menuSelection = -3;
    draw(GameState::Chapters);
    const float fourth = bossRow(4).size;
    EXPECT_NEAR(lengthVec3(game.cameraEye - Vec3{0.0f, 1.6f * fourth, 0.0f}), 5.0f * fourth + 6.0f, 1e-3f);
}

TEST_F(MenuBackdrop, TheHeroBeingChosenOrItsLockedOrb) {
    useSlotWithCleared(0);
    game.menuSelection = 9;  // joins after chapter 5
    draw(GameState::HeroSelect);
    // With nothing cleared that hero is locked: a grey-blue orb 1.2 up and no shadow, so no hero
    // figure is drawn.
    const std::vector<RecordedDraw> locked = orbs(packColor(90, 90, 110));
    ASSERT_EQ(locked.size(), 2u);
    EXPECT_TRUE(nearVec(at(locked[0]), {0.0f, 1.2f, 0.0f}, 1e-3f));
    EXPECT_TRUE(shadows().empty());

    game.menuSelection = 0;
    const std::size_t scene = sceneDraws();
    draw(GameState::HeroSelect);
    ASSERT_EQ(shadows().size(), 1u);
    EXPECT_NEAR(scaleOf(shadows()[0]).x, 0.8f, 1e-4f);
    const std::size_t heroDraws = referenceDraws([](const ModelPainter& painter) {
                                      HeroPose pose;
                                      pose.scale = 1.6f;
                                      painter.drawHero(pose);
                                  }).size();
    // An unlocked hero is the scene plus one shadow of scale 0.8 plus the reference hero drawn at
    // scale 1.6.
    EXPECT_EQ(recorder.draws.size(), scene + 1 + heroDraws);

    // Past the hero buttons the second player's pick shows while it picks.
    game.menuSelection = 30;
    game.pickingPlayer = 1;
    game.player2Hero = 12;  // locked in a save with nothing cleared
    draw(GameState::HeroSelect);
    EXPECT_EQ(orbs(packColor(90, 90, 110)).size(), 2u);
}

TEST_F(MenuBackdrop, TheDialogueShowsItsCurrentSpeakerAndTheLastPastTheEnd) {
    game.dialogueChapter = 0;
    const std::vector<DialogueLine>& lines = chapterTable()[0].intro;
    ASSERT_GE(lines.size(), 2u);

    // An index past the end shows the last line's speaker and a negative one the first's, so their
    // draws match exactly.
    game.dialogueLine = int(lines.size()) - 1;
    const std::vector<RecordedDraw> last = draw(GameState::Dialogue);
    game.dialogueLine = int(lines.size()) + 5;
    EXPECT_TRUE(sameDraws(draw(GameState::Dialogue), last));

    game.dialogueLine = 0;
    const std::vector<RecordedDraw> first = draw(GameState::Dialogue);
    game.dialogueLine = -4;
    EXPECT_TRUE(sameDraws(draw(GameState::Dialogue), first));
    // If the first and last speakers differ, their draws must differ; matching draws pass only
    // when both lines share a speaker.
    EXPECT_FALSE(sameDraws(first, last) && lines.front().speaker != lines.back().speaker);
}

// Draws one speaker at a point in a bare 3D scene with no backdrop, so the recording holds only
// that speaker.
class DialogueSpeaker : public MenuBackdrop {
protected:
    const std::vector<RecordedDraw>& speak(const std::string& speaker, const Vec3& point) {
        recorder.draws.clear();
        game.renderer.beginScene3D(0, 0, 640, 360, 1.0f);
        game.drawSpeaker({speaker, "..."}, point);
        game.renderer.endScene3D();
        return recorder.draws;
    }
};

TEST_F(DialogueSpeaker, AHeroBreathesOverItsShadow) {
    const Vec3 point{1.0f, 0.5f, -2.0f};
    speak("Viz", point);
    const std::vector<RecordedDraw>& expected = referenceDraws([&](const ModelPainter& painter) {
        painter.drawShadow(point, 0.75f, 0.35f);
        HeroPose pose;
        pose.hero = 3;
        pose.position = point;
        pose.scale = 1.5f;
        painter.drawHero(pose);
    });
    // The name "Viz" is drawn as hero 3: a shadow of 0.75 and 0.35 at the point, then the hero at
    // scale 1.5, compared in that order.
    EXPECT_TRUE(sameDraws(recorder.draws, expected));
}

TEST_F(DialogueSpeaker, ABossStandsSetBackAndTheVillainHigher) {
    const Vec3 point{0.0f, 0.0f, 0.0f};
    for (const int row : {0, 7, 19, 45}) {
        const BossInfo& boss = bossRow(row);
        speak(boss.name, point);
        // Each boss is pushed back along -z by three times its size, so a size-2 boss stands at z
        // = -6; only row 19 is also raised by 0.5.
        const float lift = row == 19 ? 0.5f : 0.0f;
        const std::vector<RecordedDraw>& expected = referenceDraws([&](const ModelPainter& painter) {
            BossFight fight = initBossFight(row, game.backdropLevel);
            fight.pos = {0.0f, lift, -3.0f * boss.size};
            fight.state = BossMoving;
            painter.drawBoss(fight, 0.0f);
        });
        EXPECT_TRUE(sameDraws(recorder.draws, expected)) << boss.name;
    }
}

TEST_F(DialogueSpeaker, AnyoneElseIsAnOrbInTheLinesColour) {
    // Names matching no hero or boss fall back to an orb in speakerColor; "viz" differs from "Viz"
    // only in case, so matching is case-sensitive.
    for (const std::string speaker : {"True Vrix", "Hush", "viz"}) {
        speak(speaker, {0.0f, 0.0f, 0.0f});
        const std::vector<RecordedDraw> orb = orbs(speakerColor(speaker));
        ASSERT_EQ(orb.size(), 2u) << speaker;
        EXPECT_TRUE(nearVec(placedAt(orb[0]), {0.0f, 2.0f, 0.0f}, 1e-4f));
        EXPECT_EQ(recorder.draws.size(), 3u);
    }
}

TEST_F(MenuBackdrop, TheCreditsShowEveryHeroHoppingAndTheTrueEndingOnlyTheOrb) {
    // The ending scene is world 9's decorations and a glow orb at (0, 4.5, 0), with no platforms
    // and no ground disc, since the true ending's whole frame equals exactly that.
    const auto endingScene = [&] {
        return referenceDraws([&](const ModelPainter& painter) {
                   for (const Decoration& decoration : game.backdropLevel.decorations)
                       painter.drawDecoration(decoration, 9);
                   painter.drawGlowOrb({0.0f, 4.5f, 0.0f}, 1.2f, packColor(255, 250, 210));
               }).size();
    };
    draw(GameState::TrueEnding, 9);
    EXPECT_EQ(recorder.draws.size(), endingScene());
    EXPECT_EQ(orbs(packColor(255, 250, 210)).size(), 2u);

    // With the clock at 0.4 the credits draw no shadows, and the count still equals the ending
    // scene plus each hero drawn once in a default pose.
    game.animClock = 0.4f;
    draw(GameState::Credits, 9);
    EXPECT_TRUE(shadows().empty());
    const std::size_t heroes = referenceDraws([](const ModelPainter& painter) {
                                   for (int i = 0; i < heroCount(); ++i) {
                                       HeroPose pose;
                                       pose.hero = i;
                                       painter.drawHero(pose);
                                   }
                               }).size();
    EXPECT_EQ(recorder.draws.size(), endingScene() + heroes);
    const std::vector<RecordedDraw> orb = orbs(packColor(255, 250, 210));
    ASSERT_EQ(orb.size(), 2u);
    EXPECT_TRUE(nearVec(at(orb[0]), {0.0f, 4.5f, 0.0f}, 1e-3f));
}

TEST_F(MenuBackdrop, LobbyMembersStandInARowAndTheWinnerHops) {
    game.lobby.members.resize(3);
    game.lobby.members[0].hero = 4;
    game.lobby.members[1].hero = 40;  // from a peer: shown as the last hero
    game.lobby.members[1].place = 1;
    // Out-of-range heroes still stand on a shadow, as the three shadows below show.
    game.lobby.members[2].hero = -2;

    draw(GameState::Lobby);
    std::vector<RecordedDraw> found = shadows();
    ASSERT_EQ(found.size(), 3u);
    // Members stand 1.4 apart, centred on x = 0: at -1.4, 0 and 1.4.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(nearVec(at(found[std::size_t(i)]), {1.4f * float(i - 1), 0.03f, 0.0f}, 1e-3f));

    draw(GameState::MatchResults);
    found = shadows();
    ASSERT_EQ(found.size(), 3u);
    // On the results screen the member with place 1 is raised, its shadow at 0.63 against 0.03 for
    // the others.
    EXPECT_NEAR(at(found[1]).y, 0.63f, 1e-3f);
    EXPECT_NEAR(at(found[0]).y, 0.03f, 1e-3f);

    // The multiplayer menu shows only the local hero on a 0.7 shadow, even with the out-of-range
    // index 99.
    game.playerHero = 99;
    draw(GameState::MultiplayerMenu);
    ASSERT_EQ(shadows().size(), 1u);
    EXPECT_NEAR(scaleOf(shadows()[0]).x, 0.7f, 1e-4f);
}

}  // namespace
