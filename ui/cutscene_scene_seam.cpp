#include "app/zirodarezaduza.h"

// Stand-in until the opening cutscene is built: its fog and light over an empty scene.
void ZiroDarezaduza::drawCutscene3D(unsigned width, unsigned height) {
    cameraEye = {0.0f, 2.0f, 12.0f};
    renderer.setLookAt(cameraEye, {0.0f, 2.0f, 0.0f});
    renderer.fogColor = packColor(4, 6, 20);
    renderer.fogStart = 150.0f;
    renderer.fogEnd = 255.0f;
    renderer.ambient = 0.6f;
    renderer.beginScene3D(0, 0, int(width), int(height), 1.0f);
}
