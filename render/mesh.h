#pragma once

#include <map>
#include <vector>

// Body shape of a hero or a generic boss; any value past Gear is a cone.
enum class ShapeKind : int {
    Cylinder = 0,
    Gem = 1,
    Star = 2,
    Gear = 3,
};

// A flat triangle list: every three floats a vertex, every three vertices a triangle,
// wound counter-clockwise seen from outside.
struct Mesh {
    std::vector<float> positions;
    std::vector<float> normals;

    int vertexCount() const { return int(positions.size() / 3); }
};

Mesh buildCubeMesh();
Mesh buildSphereMesh(int slices, int stacks);
Mesh buildFrustumMesh(int segments, bool smooth, float topRadius);
Mesh buildGemMesh(int segments, float up, float down);
Mesh buildStarMesh(int points, float innerRadius);
Mesh buildGearMesh(int teeth);
Mesh buildTorusMesh(float tubeRadius);
Mesh buildDiscMesh();
Mesh buildRingMesh(float innerRadius);

// The game's ready-made meshes, built on construction without any GL context, and the
// body shapes built on first use. References into the set stay valid for its whole life.
struct MeshSet {
    Mesh cube = buildCubeMesh();
    Mesh sphere = buildSphereMesh(18, 11);
    Mesh lowSphere = buildSphereMesh(10, 6);
    Mesh cylinder = buildFrustumMesh(20, true, 1.0f);
    Mesh cone = buildFrustumMesh(16, true, 0.0f);
    Mesh octahedron = buildGemMesh(4, 0.5f, 0.5f);
    Mesh torus = buildTorusMesh(0.22f);
    Mesh disc = buildDiscMesh();
    Mesh ring = buildRingMesh(0.85f);
    Mesh thinRing = buildRingMesh(0.93f);
    Mesh gear = buildGearMesh(10);
    std::map<int, Mesh> shapeCache;

    const Mesh& shapeMesh(ShapeKind kind, int segments);
};

MeshSet buildMeshSet();
void destroyMeshSet(MeshSet& set);
