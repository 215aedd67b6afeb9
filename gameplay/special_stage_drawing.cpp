#include "app/zirodarezaduza.h"

// Stand-ins until the special stage is built: an empty scene under the runner's camera, no HUD.
void ZiroDarezaduza::drawSpecialStage(unsigned width, unsigned height) {
    cameraEye = {0.0f, 3.2f, -7.0f};
    renderer.setLookAt(cameraEye, {0.0f, 0.4f, 8.0f});
    renderer.beginScene3D(0, 0, int(width), int(height), 1.15f);
}

void ZiroDarezaduza::drawSpecialStageHud() {}
