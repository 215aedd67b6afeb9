/*
 * Checks hero 0's moves at the top mastery level in timed steps: a jump from the ground, a second
 * jump 0.25 s later with vertical speed logged before and after, two attack presses in the air,
 * then the ground-pound state until landing. Each step sets scriptedInput.pressRequest for the
 * input code to act on and usually restarts stepClock, which gates the next step and ends the run
 * after 20 s in any one step.
 */
#include "app/zirodarezaduza.h"
#include "selftest/log_format.h"

namespace {

constexpr int kMovesHero = 0;
// Far above the experience any level asks for, so the mastery level computed from it is the
// highest.
constexpr int kBeyondHighestLevel = 100000;
constexpr float kStepLimit = 20.0f;

enum MovesStep : std::uint32_t {
    MovesStart = 0,
    MovesJump,
    MovesAirJump,
    MovesAttack,
    MovesPound,
    MovesPounding,
    MovesLanding,
};

}  // namespace

// The jump, the extra air jump and the ground pound of hero 0 at the highest mastery level,
// whose experience is held in memory only.
void ZiroDarezaduza::testMoves() {
    // A reference, so each step reads the hero's state as it is at that moment.
    const PlayerState& hero = currentPlayer->state;
    switch (testStep) {
    case MovesStart:
        currentSlot = -1;
        currentHero = kMovesHero;
        loadMastery();
        masteryXp[kMovesHero] = kBeyondHighestLevel;
        startLevel(0, 0);
        // Logs the state that startLevel produced with the raised experience.
        logLine("lv " + logNumber(hero.masteryLevel) + " hearts " + logNumber(hero.hearts) + "/" +
                logNumber(hero.maxHearts) + " shield " + logNumber(hero.shield));
        startStep(MovesJump);
        break;
    case MovesJump:
        // The jump waits for a second and for the hero to stand on ground.
        if (!(stepClock > 1.0f) || !hero.onGround) break;
        scriptedInput.pressRequest = PressJump;
        startStep(MovesAirJump);
        break;
    case MovesAirJump:
        if (!(stepClock > 0.25f)) break;
        logLine("vy before " + logFixed(hero.vel.y));
        scriptedInput.pressRequest = PressJump;
        startStep(MovesAttack);
        break;
    case MovesAttack:
        if (!(stepClock > 0.05f)) break;
        logLine("vy after " + logFixed(hero.vel.y) + " doubleJumped " + logNumber(hero.extraJumpUsed));
        // The first attack press in the air; a second one 0.1 s later follows for the pound.
        scriptedInput.pressRequest = PressAttack;
        startStep(MovesPound);
        break;
    case MovesPound:
        if (!(stepClock > 0.1f)) break;
        scriptedInput.pressRequest = PressAttack;
        startStep(MovesPounding);
        break;
    case MovesPounding:
        if (!(stepClock > 0.05f)) break;
        logLine("pound " + logNumber(hero.groundPound) + " vy " + logFixed(hero.vel.y));
        // setStep keeps the clock running, so the 20 s limit covers both this log and the wait for
        // landing.
        setStep(MovesLanding);
        break;
    case MovesLanding:
        if (!hero.onGround) break;
        logLine("landed, pound " + logNumber(hero.groundPound));
        running = false;
        break;
    default: break;
    }
    // Checked after every step, the last included, so a hero that never lands still ends the run.
    if (stepClock > kStepLimit) {
        logLine("TIMEOUT step " + logNumber(testStep));
        running = false;
    }
}
