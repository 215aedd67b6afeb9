#include <algorithm>

#include "app/zirodarezaduza.h"

// Stand-in until the level view is built: the player's camera, the scenery near it and the hero.
void ZiroDarezaduza::drawWorldView(int left, int top, int width, int height, int playerIndex) {
    makePlayerCurrent(playerIndex);
    const float pitch = std::clamp(0.4f + currentCamera.pitch, 0.05f, 1.25f);
    cameraEye = renderer.setCameraView(currentCamera.focus, currentCamera.yaw, 10.5f, pitch);
    renderer.beginScene3D(left, top, width, height, twoPlayerMode ? 1.2f : 1.1f);
    painter.pillarFloor = level.killHeight - 5.0f;
    painter.drawLevelScenery(level, cameraEye);
    painter.drawHero(makePlayerPose());
}
