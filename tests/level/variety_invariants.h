#pragma once

#include "level/level.h"

// Checks, with gtest expectations, everything the variety pass promises about a
// level: which enemies may change and how, where links may go, the relic bits,
// the ambush spots, the trial, and that nothing else was touched.
void checkVarietyInvariants(const Level& before, const Level& after);
