#pragma once

#include "render/mesh.h"
#include "render/renderer3d.h"

// Builds every 3D figure of the game from the mesh set, through the renderer.
struct ModelPainter {
    ModelPainter(Renderer3D& renderer_, MeshSet& meshes_) : renderer(&renderer_), meshes(&meshes_) {}

    Renderer3D* renderer;
    MeshSet* meshes;
    float clock = 0.0f;
    float pillarFloor = -60.0f;
};
