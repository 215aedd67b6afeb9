#pragma once

// Placeholder until the level records land.
struct Level {
    int chapter = 0;
    int world = 0;
};
