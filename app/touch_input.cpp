/*
 * Turns a finger coming down into input flags. Off the play screens, every touch is a click at its
 * point. In play, the touch goes to the first button it hits, or to the left-hand movement stick,
 * or to a camera drag. Every finger's point is recorded in touchFingers, whatever it ends up
 * doing.
 */
#include "app/zirodarezaduza.h"
#include "content/hero_table.h"

namespace {

// Touches left of this x can claim the movement stick.
constexpr float kStickZoneRight = 432.0f;
constexpr int kFormShards = 10;
// The form button is offered once at least 10 shards and 50 sparks are held.
constexpr int kFormSparks = 50;

bool inCircle(sf::Vector2f point, float x, float y, float radius) {
    const float dx = point.x - x, dy = point.y - y;
    // Comparing squared distances avoids a square root; points exactly on the rim count as
    // outside.
    return dx * dx + dy * dy < radius * radius;
}

bool onDebugControls(const ZiroDarezaduza& game, sf::Vector2f p) {
    // The debug tag is live only in debug mode, and the panel only while it is open.
    const bool tag = game.settings.debugMode && p.x >= 890.0f && p.x < 950.0f && p.y >= 70.0f && p.y < 110.0f;
    const bool panel = game.debugPanelOpen && p.x < 350.0f && p.y > 90.0f && p.y < 400.0f;
    return tag || panel;
}

bool hasGoldenWings(const ZiroDarezaduza& game) {
    const std::vector<HeroInfo>& heroes = heroTable();
    const int hero = game.players[0].hero;
    return hero >= 0 && hero < int(heroes.size()) && heroes[hero].ability == AbilityKind::GoldenWings;
}

bool formOffered(const ZiroDarezaduza& game) {
    // While already in form, the button stays offered whatever the shards and sparks.
    if (game.players[0].state.form) return true;
    const SaveSlot* slot = game.activeSlot();
    // Shards come from the slot, or from unsavedShards with no slot; only bits 0-19 count.
    const auto shards = std::uint32_t(slot ? slot->verseShards : int(game.unsavedShards));
    return countLostPages(shards) >= kFormShards && game.sparks >= kFormSparks;
}

}  // namespace

// One finger coming down: the on-screen buttons while playing, a click anywhere else.
void ZiroDarezaduza::touchBegan(unsigned finger, sf::Vector2f point) {
    const int id = int(finger);
    touchFingers[id] = point;
    const bool playing = gameState == GameState::Playing;
    const bool special = gameState == GameState::SpecialStage;
    auto takeStick = [&] {
        stickFinger = id;
        stickOrigin = point;
        stickPoint = point;
    };

    if (!playing && !special) {
        input.clicked = true;
        input.pointer = point;
        return;
    }
    // Pause is checked first, so it also works in the special stage.
    if (inCircle(point, 920.0f, 40.0f, 30.0f)) {
        input.pausePressed = true;
        return;
    }
    // The special stage has only jump and the stick; any other touch there does nothing.
    if (special) {
        if (inCircle(point, 870.0f, 455.0f, 60.0f))
            input.jumpPressed = true;
        else if (point.x < kStickZoneRight && stickFinger < 0)
            takeStick();
        return;
    }

    // Debug controls take priority. The order matters where circles overlap: jump and attack
    // centres lie about 103 apart, under their 110 summed radii, so a point in both counts as a
    // jump.
    if (onDebugControls(*this, point)) {
        input.clicked = true;
        input.pointer = point;
    } else if (inCircle(point, 870.0f, 455.0f, 60.0f)) {
        input.jumpPressed = true;
    } else if (inCircle(point, 770.0f, 480.0f, 50.0f)) {
        input.attackPressed = true;
    } else if (inCircle(point, 860.0f, 350.0f, 50.0f)) {
        input.abilityPressed = true;
    } else if (hasGoldenWings(*this) && inCircle(point, 572.0f, 478.0f, 38.0f)) {
        input.breathPressed = true;
    } else if (hasGoldenWings(*this) && inCircle(point, 860.0f, 252.0f, 38.0f)) {
        input.domainPressed = true;
    } else if (hasGoldenWings(*this) && inCircle(point, 580.0f, 392.0f, 38.0f)) {
        // the flight button only takes the finger
    } else if (formOffered(*this) && inCircle(point, 760.0f, 370.0f, 40.0f)) {
        input.formPressed = true;
    } else if (point.x < kStickZoneRight && stickFinger < 0) {
        takeStick();
    } else if (cameraFinger < 0) {
        cameraFinger = id;
        cameraFingerPoint = point;
    }
}
