#include <numbers>

#include "app/zirodarezaduza.h"

// Stand-in until the backdrop scenes are built: the slow orbit of the title camera over an empty world.
void ZiroDarezaduza::drawMenuBackdrop(unsigned width, unsigned height, int) {
    cameraEye = renderer.setCameraView({0.0f, 2.2f, 0.0f}, 0.15f * animClock + std::numbers::pi_v<float>, 15.0f, 0.32f);
    renderer.beginScene3D(0, 0, int(width), int(height), 1.0f);
    painter.pillarFloor = -14.0f;
}
