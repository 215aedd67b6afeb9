#pragma once

#include "app/save_slot.h"

// The region select screen's open buttons for a chapter: the Crossroads and every region whose
// gate the screen's own rule opens for the slot (null for a No Save game).
int openRegionCount(int chapter, const SaveSlot* slot);
