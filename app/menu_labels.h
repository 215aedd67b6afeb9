#pragma once

#include <string>

#include "app/save_slot.h"
#include "level/level.h"

// The save screen's line for slot index `slot` (0-2).
std::string saveSlotLabel(int slot, const SaveSlot& save);

// The region select line of gate `gate` (4 is the boss region); beatenBits are the
// guardians already beaten in the chapter.
std::string regionGateLabel(int gate, const RegionGate& region, int beatenBits);

// Whether region `gate` of `chapter` may be started directly; a null slot is a No Save game.
bool regionGateOpen(int gate, int chapter, const SaveSlot* slot);
