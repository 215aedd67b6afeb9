/*
 * Builds the current player's hero pose from the app's live state.
 */
#include "app/zirodarezaduza.h"

HeroPose ZiroDarezaduza::makePlayerPose() const {
    return makeHeroPose(currentPlayer->state, currentHero, input, animClock, slowTimer);
}
