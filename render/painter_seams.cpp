#include "content/boss_table.h"
#include "gameplay/boss_fight.h"
#include "gameplay/level_effects.h"
#include "render/model_painter.h"

// Stand-ins until the pickup, portal, shot and boss figures are built: plain shapes where
// the figure will stand, so a level can be played and seen meanwhile.

void ModelPainter::drawHeartPickup(const Vec3& point) const {
    renderer->submitMesh(meshes->lowSphere, modelMatrix(point, {0.3f, 0.3f, 0.3f}, 0, 0, 0), packColor(255, 60, 90),
                         true);
}

void ModelPainter::drawLostPage(const Vec3& point) const {
    renderer->submitMesh(meshes->cube, modelMatrix(point, {0.5f, 0.7f, 0.06f}, 1.5f * clock, 0, 0),
                         packColor(255, 240, 190), true);
}

void ModelPainter::drawPortal(const Vec3& point, float size) const {
    renderer->submitMesh(meshes->torus, modelMatrix(point + Vec3{0.0f, 1.8f, 0.0f}, {size, size, size}, 0, 1.5707964f, 0),
                         packColor(170, 120, 255), false);
}

void ModelPainter::drawEnemyShot(const EnemyShot& shot) const {
    renderer->submitMesh(meshes->lowSphere, modelMatrix(shot.pos, {shot.size, shot.size, shot.size}, 0, 0, 0),
                         shot.color, false);
}

void ModelPainter::drawBossHazards(const BossFight&, float) const {}

void ModelPainter::drawBoss(const BossFight& fight, float) const {
    if (fight.state == 5) return;
    const std::vector<BossInfo>& bosses = bossTable();
    if (fight.row < 0 || fight.row >= int(bosses.size())) return;
    const BossInfo& row = bosses[std::size_t(fight.row)];
    const Vec3 body = fight.pos + Vec3{0.0f, row.size + fight.hover, 0.0f};
    renderer->submitMesh(meshes->sphere, modelMatrix(body, {row.size, row.size, row.size}, fight.yaw, 0, 0),
                         row.mainColor, true);
}
