#include "gameplay/boss_fight.h"
#include "gameplay/level_effects.h"
#include "render/model_painter.h"

// Stand-ins until the pickup, portal, shot and boss hazard figures are built: plain shapes where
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
