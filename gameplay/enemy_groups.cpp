#include "app/zirodarezaduza.h"

// Ambush waves and Brawl rooms know their enemies by tag. Enemies split off this frame
// wait in spawnedEnemies until the frame ends, and count as well.
int ZiroDarezaduza::livingEnemiesTagged(int tag) const {
    int count = 0;
    for (const EnemySpawn& enemy : level.enemies) count += enemy.alive && enemy.tag == tag ? 1 : 0;
    for (const EnemySpawn& enemy : spawnedEnemies) count += enemy.alive && enemy.tag == tag ? 1 : 0;
    return count;
}
