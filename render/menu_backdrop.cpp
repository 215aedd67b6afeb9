/*
 * Draws the 3D scene shown behind menus, story and result screens. It picks a camera by game state
 * and reuses a cached backdrop level until the world changes. It draws the level's platforms,
 * decorations and a ground disc, then the figures for the current screen. Camera motion and every
 * figure animate from the shared animClock. Dialogue speakers go through drawSpeaker, which finds
 * a hero, a boss or neither by name.
 */
#include <algorithm>
#include <cmath>

#include "app/zirodarezaduza.h"
#include "content/boss_table.h"
#include "content/hero_table.h"
#include "level/backdrop_level.h"
#include "render/frame_layout.h"

namespace {

// Height of the ground disc and of painter.pillarFloor.
constexpr float kBackdropFloor = -14.0f;
constexpr float kShadowDarkness = 0.35f;
constexpr float kHeroRingRadius = 4.3f;
// Highest world index: worlds are clamped to 0..9, and the ending screens draw decorations with
// world 9's look.
constexpr int kLastWorld = 9;
// The boss row that drawSpeaker lifts 0.5 higher.
constexpr int kVillainRow = 19;
constexpr PackedColor kOrbLight = packColor(255, 250, 210);
constexpr PackedColor kLockedChapterOrb = packColor(90, 90, 100);
constexpr PackedColor kLockedHeroOrb = packColor(90, 90, 110);

// Orbit parameters given to setCameraView: distance from the target, pitch, target height, and a
// yaw added to a half turn.
struct BackdropCamera {
    float distance = 9.0f;
    float pitch = 0.3f;
    float height = 1.2f;
    float yawOffset = 0.0f;
};

// Title-like screens keep orbiting at 0.15 yaw per clock unit, while the others swing within a
// sine. On Chapters the view pulls back with the boss: size 2 gives distance 16 and height 3.2.
BackdropCamera backdropCamera(GameState state, float t, float bossSize) {
    switch (state) {
    case GameState::Title:
    case GameState::Saves:
    case GameState::Settings:
    case GameState::ControlsScreen: return {15.0f, 0.32f, 2.2f, 0.15f * t};
    case GameState::Chapters: return {5.0f * bossSize + 6.0f, 0.12f, 1.6f * bossSize, 0.15f * t};
    case GameState::HeroSelect: return {5.2f, 0.22f, 1.0f, 0.3f + 0.3f * std::sin(0.3f * t)};
    case GameState::Dialogue: return {7.0f, 0.2f, 1.2f, 0.5f * std::sin(0.2f * t)};
    case GameState::Credits:
    case GameState::TrueEnding: return {13.0f, 0.15f, 2.0f, 0.3f * std::sin(0.1f * t)};
    default: return {9.0f, 0.3f, 1.2f, 0.15f * t};
    }
}

// Other pose fields keep HeroPose defaults; drawSpeaker sets squash on the result.
HeroPose standingHero(int hero, const Vec3& feet, float yaw, float clock, float scale) {
    HeroPose pose;
    pose.hero = clampedHeroIndex(hero);
    pose.position = feet;
    pose.yaw = yaw;
    pose.clock = clock;
    pose.scale = scale;
    return pose;
}

// A boss shown outside a fight: a fight record made for the one drawing, then dropped.
void drawStandingBoss(const ModelPainter& painter, int row, const Level& scene, const Vec3& at, float yaw) {
    // pos, state and yaw overwrite what initBossFight set for the row.
    BossFight fight = initBossFight(row, scene);
    fight.pos = at;
    fight.state = BossMoving;
    fight.yaw = yaw;
    painter.drawBoss(fight, 0.0f);
}

// Linear search returning the first matching row, or -1. drawSpeaker relies on -1 meaning no boss.
int bossRowNamed(const std::string& name) {
    const std::vector<BossInfo>& bosses = bossTable();
    for (std::size_t i = 0; i < bosses.size(); ++i)
        if (bosses[i].name == name) return int(i);
    return -1;
}

// Same search over the hero table. A name found here wins over a boss with the same name in
// drawSpeaker.
int heroNamed(const std::string& name) {
    const std::vector<HeroInfo>& heroes = heroTable();
    for (std::size_t i = 0; i < heroes.size(); ++i)
        if (heroes[i].name == name) return int(i);
    return -1;
}

// Heroes stand evenly spaced on a circle of radius 4.3 that turns 0.25 per clock unit. With 4
// heroes, a starts at 0, pi/2, pi and 3pi/2. Yaw pi/2 - a turns each to face the same way relative
// to its spot, and t + i puts their animations out of step.
void drawHeroRing(const ModelPainter& painter, float t) {
    const int n = heroCount();
    for (int i = 0; i < n; ++i) {
        const float a = kTwoPi * float(i) / float(n) + 0.25f * t;
        const Vec3 feet{kHeroRingRadius * std::cos(a), 0.0f, kHeroRingRadius * std::sin(a)};
        painter.drawShadow(feet, 0.5f, kShadowDarkness);
        painter.drawHero(standingHero(i, feet, kHalfPi - a, t + float(i), 1.0f));
    }
    painter.drawGlowOrb({0.0f, 3.2f, 0.0f}, 0.8f, kOrbLight);
}

// A row centred on x = 0, spaced 1.25 apart: 5 heroes stand at -2.5, -1.25, 0, 1.25 and 2.5. z
// sinks by 0.25|x| into a shallow arc, and each hops up to 0.4 with its own phase.
void drawHoppingHeroes(const ModelPainter& painter, float t) {
    const int n = heroCount();
    for (int i = 0; i < n; ++i) {
        const float x = (float(i) - float(n - 1) / 2.0f) * 1.25f;
        const Vec3 feet{x, 0.4f * std::fabs(std::sin(3.0f * t + float(i))), -0.25f * std::fabs(x)};
        painter.drawHero(standingHero(i, feet, 0.0f, float(i) + t, 1.0f));
    }
}

}  // namespace

// The slowly orbiting scene behind the menus, story and result screens: the frame's world
// and the figures the screen is about. The scene is rebuilt only when the world changes.
// Starts a 3D pass that the caller ends.
void ZiroDarezaduza::drawMenuBackdrop(unsigned width, unsigned height, int world) {
    // Rebuilding only on a world change keeps the level alive across frames; drawStandingBoss and
    // drawSpeaker pass it to initBossFight.
    if (backdropWorld != world) {
        backdropLevel = buildBackdropLevel(world);
        backdropWorld = world;
    }
    const float t = animClock;
    const int chapter = highlightedChapter(menuButtons, menuSelection);

    // The camera reads the highlighted chapter's boss size on every screen, but only the Chapters
    // case uses it.
    const BackdropCamera camera = backdropCamera(gameState, t, bossRow(chapter).size);
    // The half turn is added so that a yaw offset of zero views from the opposite side.
    cameraEye = renderer.setCameraView({0.0f, camera.height, 0.0f}, camera.yawOffset + kPi, camera.distance,
                                       camera.pitch);
    renderer.beginScene3D(0, 0, int(width), int(height), 1.0f);
    painter.pillarFloor = kBackdropFloor;

    // Ending screens draw only decorations, in the last world's style, with no platforms or ground
    // disc.
    const bool ending = gameState == GameState::Credits || gameState == GameState::TrueEnding;
    if (ending) {
        for (const Decoration& decoration : backdropLevel.decorations) painter.drawDecoration(decoration, kLastWorld);
    } else {
        for (const Platform& platform : backdropLevel.platforms) painter.drawPlatform(platform, world);
        // Clamped before indexing, so an out-of-range world reads the nearest end of the table.
        const WorldInfo& row = worldTable()[std::size_t(std::clamp(world, 0, kLastWorld))];
        // A 200-wide disc at the floor, tinted with the ground colour darkened 40% toward black: a
        // channel of 100 becomes 60.
        renderer.submitMesh(meshSet.disc, modelMatrix({0.0f, kBackdropFloor, 0.0f}, {200.0f, 1.0f, 200.0f}, 0, 0, 0),
                            lerpColor(row.groundColor, packColor(0, 0, 0), 0.4f), true);
        for (const Decoration& decoration : backdropLevel.decorations) painter.drawDecoration(decoration, world);
    }

    switch (gameState) {
    case GameState::Title:
    case GameState::Saves:
    case GameState::Settings:
    case GameState::ControlsScreen: drawHeroRing(painter, t); break;
    case GameState::Chapters: {
        const SaveSlot* slot = activeSlot();
        const int cleared = slot ? slot->chaptersCleared : 0;
        // Cleared chapters, or any chapter without a save slot, show their boss. With 2 cleared,
        // chapters 0 and 1 show bosses, chapter 2 shows an accent-coloured orb, and later ones a
        // grey orb.
        if (!slot || chapter < cleared) {
            drawStandingBoss(painter, chapter, backdropLevel, {}, 0.5f * std::sin(0.5f * t));
        } else {
            const int chapterWorld = std::clamp(chapterTable()[std::size_t(chapter)].world, 0, kLastWorld);
            const PackedColor color = chapter < std::min(cleared + 1, chapterCount)
                                          ? worldTable()[std::size_t(chapterWorld)].accentColor
                                          : kLockedChapterOrb;
            painter.drawGlowOrb({0.0f, 1.6f, 0.0f}, 0.9f, color);
        }
        break;
    }
    case GameState::HeroSelect: {
        // Uses the menu selection when it is a valid hero index. Otherwise it uses player 2's hero
        // while player 2 is picking, else currentHero.
        const int hero = menuSelection >= 0 && menuSelection < heroCount() ? menuSelection
                         : pickingPlayer == 1                              ? player2Hero
                                                                           : currentHero;
        if (isHeroUnlocked(hero)) {
            painter.drawShadow({}, 0.8f, kShadowDarkness);
            painter.drawHero(standingHero(hero, {}, 0.6f * std::sin(t), float(hero) + t, 1.6f));
        } else {
            painter.drawGlowOrb({0.0f, 1.2f, 0.0f}, 0.6f, kLockedHeroOrb);
        }
        break;
    }
    case GameState::Dialogue: {
        const std::vector<DialogueLine>& lines = currentDialogue();
        // dialogueLine is clamped into the list, and an empty list draws no speaker.
        if (!lines.empty())
            drawSpeaker(lines[std::size_t(std::clamp(dialogueLine, 0, int(lines.size()) - 1))], {});
        break;
    }
    case GameState::Credits:
    case GameState::TrueEnding:
        painter.drawGlowOrb({0.0f, 4.5f, 0.0f}, 1.2f, kOrbLight);
        // Both ending screens get the orb; only Credits adds the hopping heroes.
        if (gameState == GameState::Credits) drawHoppingHeroes(painter, t);
        break;
    case GameState::MultiplayerMenu: {
        const int hero = clampedHeroIndex(playerHero);
        painter.drawShadow({}, 0.7f, kShadowDarkness);
        painter.drawHero(standingHero(hero, {}, 0.6f * std::sin(t), float(hero) + t, 1.4f));
        break;
    }
    case GameState::Lobby:
    case GameState::MatchResults: {
        const int m = int(lobby.members.size());
        for (int i = 0; i < m; ++i) {
            const mp::Member& member = lobby.members[std::size_t(i)];
            const int hero = clampedHeroIndex(member.hero);
            // Members are spaced 1.4 apart, centred: 3 members stand at -1.4, 0 and 1.4.
            const float x = (float(i) - float(m - 1) / 2.0f) * 1.4f;
            const bool winner = gameState == GameState::MatchResults && member.place == 1;
            // On MatchResults the first-place member floats 0.6 up and bobs to 0.9; everyone else
            // stands on the ground.
            const float y = winner ? 0.3f * std::fabs(std::sin(3.0f * t)) + 0.6f : 0.0f;
            const Vec3 feet{x, y, 0.0f};
            painter.drawShadow(feet, 0.5f, kShadowDarkness);
            painter.drawHero(standingHero(hero, feet, 0.4f * std::sin(float(i) + t), float(hero) + t, 1.0f));
        }
        break;
    }
    default: break;
    }
}

// One dialogue speaker standing at `point`: a hero by name, else a boss by name (set back so
// that big bosses fit the view), else a glowing orb in the line's colour.
void ZiroDarezaduza::drawSpeaker(const DialogueLine& line, const Vec3& point) {
    const float t = animClock;
    // Heroes are tried first, then bosses, then the orb fallback.
    if (const int hero = heroNamed(line.speaker); hero >= 0) {
        painter.drawShadow(point, 0.75f, kShadowDarkness);
        HeroPose pose = standingHero(hero, point, 0.3f * std::sin(0.8f * t), t, 1.5f);
        // A small fast vertical squash makes the speaking hero look alive.
        pose.squash = 0.03f * std::sin(6.0f * t);
        painter.drawHero(pose);
        return;
    }
    if (const int row = bossRowNamed(line.speaker); row >= 0) {
        const float lift = row == kVillainRow ? 0.5f : 0.0f;
        drawStandingBoss(painter, row, backdropLevel,
                         {point.x, point.y + lift, point.z - 3.0f * bossRow(row).size}, 0.0f);
        return;
    }
    // The orb floats 2 above the speaker point.
    painter.drawGlowOrb(point + Vec3{0.0f, 2.0f, 0.0f}, 1.0f, speakerColor(line.speaker));
}
