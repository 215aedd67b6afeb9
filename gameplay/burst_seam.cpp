#include "app/zirodarezaduza.h"

// Stand-in until hits and particle bursts land: a burst adds no particles yet.
void ZiroDarezaduza::spawnBurst(const Vec3&, PackedColor, int, float, float, bool) {}
