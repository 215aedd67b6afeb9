/*
 * Looks up boss rows with clamping, places the boss's body above its floor position, and builds a
 * new fight at the arena centre in its intro state with full hit points.
 */
#include "gameplay/boss_fight.h"

#include <algorithm>

namespace {

constexpr float kIntroTime = 2.2f;

}  // namespace

const BossInfo& bossRow(int row) {
    const std::vector<BossInfo>& table = bossTable();
    // Row −3 reads row 0, and any row past the end reads the last.
    return table[std::size_t(std::clamp(row, 0, int(table.size()) - 1))];
}

const BossInfo& bossRow(const BossFight& fight) { return bossRow(fight.row); }

Vec3 bossBodyCentre(const BossFight& fight) {
    return fight.pos + Vec3{0.0f, bossRow(fight).size + fight.hover, 0.0f};
}

BossFight initBossFight(int row, const Level& level) {
    BossFight fight;
    fight.row = row;
    fight.pos = level.finalArena.centre;
    fight.hp = bossRow(row).hits;
    fight.maxHp = fight.hp;
    fight.state = BossIntro;
    fight.timer = kIntroTime;
    fight.phase = 1.0f;
    fight.visibility = 1.0f;
    return fight;
}
