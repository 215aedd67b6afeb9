#include "gameplay/boss_fight.h"
#include "render/model_painter.h"

// Stand-in until the boss and guardian figures are built: a plain sphere where the boss stands.
void ModelPainter::drawBoss(const BossFight& fight, float) const {
    if (fight.state == BossGone) return;
    const BossInfo& row = bossRow(fight);
    const Vec3 body = fight.pos + Vec3{0.0f, row.size + fight.hover, 0.0f};
    renderer->submitMesh(meshes->sphere, modelMatrix(body, {row.size, row.size, row.size}, fight.yaw, 0, 0),
                         row.mainColor, true);
}
