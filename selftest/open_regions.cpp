#include "selftest/open_regions.h"

#include "app/menu_labels.h"

namespace {

constexpr int kRegionGates = 5;  // four guardian regions and the boss region

}  // namespace

int openRegionCount(int chapter, const SaveSlot* slot) {
    int open = 1;  // the Crossroads
    for (int gate = 0; gate < kRegionGates; ++gate)
        if (regionGateOpen(gate, chapter, slot)) ++open;
    return open;
}
