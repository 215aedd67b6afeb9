#include "app/zirodarezaduza.h"

// Stand-ins until the eighteen hero abilities are built: no ability acts, no air jump fires.
void ZiroDarezaduza::updateHeroAbility(float, const Vec3&) {}

bool ZiroDarezaduza::abilityAirJump() { return false; }

void ZiroDarezaduza::landBounceSlam() { currentPlayer->state.bounceSlam = false; }

void ZiroDarezaduza::updateWhirlpoolPull(float) {}
