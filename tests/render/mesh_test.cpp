/*
 * Checks the mesh builders and the MeshSet shape cache by geometry rather than by stored numbers.
 * expectWellFormed walks each mesh's flat position and normal lists, three floats per vertex and
 * three vertices per triangle. For each face with area it checks that the face winds outward by
 * the shape's own idea of outside and that normals are unit length and agree with the winding; for
 * closed shapes it checks that each directed edge is matched once by its reverse. Further tests
 * fix triangle counts, the cube's face order, smooth normals, and how the cache keys, bounds and
 * keeps its entries.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <tuple>

#include "render/math3d.h"
#include "render/mesh.h"

namespace {

// Reads vertex v from floats 3v, 3v + 1 and 3v + 2.
Vec3 vertexAt(const std::vector<float>& list, int vertex) {
    const std::size_t i = std::size_t(vertex) * 3;
    return {list[i], list[i + 1], list[i + 2]};
}

int triangleCount(const Mesh& mesh) { return mesh.vertexCount() / 3; }

// Direction that "outside" means for a face whose centroid is c.
using Outward = std::function<Vec3(const Vec3& c)>;

const Outward awayFromOrigin = [](const Vec3& c) { return c; };
const Outward upward = [](const Vec3&) { return Vec3{0.0f, 1.0f, 0.0f}; };
// For the torus, outside points from the nearest point on a unit circle in the xz plane toward the
// centroid.
const Outward awayFromTubeCentre = [](const Vec3& c) {
    const float reach = lengthXZ(c);
    return c - Vec3{c.x / reach, 0.0f, c.z / reach};
};

struct ShapeCase {
    std::string name;
    Mesh mesh;
    Outward outward;
    bool closed;
    int degenerate;  // zero-area triangles the layout keeps on purpose
};

using VertexKey = std::tuple<long, long, long>;

// Rounds each coordinate at 1e-4 so points that differ by float error share a key: 0.50004 and
// 0.49996 both give 5000.
VertexKey weld(const Vec3& p) {
    return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
}

void expectWellFormed(const ShapeCase& shape) {
    SCOPED_TRACE(shape.name);
    const Mesh& mesh = shape.mesh;
    ASSERT_EQ(mesh.positions.size(), mesh.normals.size());
    ASSERT_EQ(mesh.positions.size() % 9, 0u);
    ASSERT_GT(mesh.vertexCount(), 0);

    int degenerate = 0;
    std::map<std::pair<VertexKey, VertexKey>, int> edges;
    for (int t = 0; t < triangleCount(mesh); ++t) {
        const Vec3 p[3] = {vertexAt(mesh.positions, 3 * t), vertexAt(mesh.positions, 3 * t + 1),
                           vertexAt(mesh.positions, 3 * t + 2)};
        const Vec3 face = crossVec3(p[1] - p[0], p[2] - p[0]);
        // A face with a cross product shorter than 1e-7 counts as zero-area; it is skipped for
        // winding, normals and edges and only counted against shape.degenerate.
        if (lengthVec3(face) < 1e-7f) {
            ++degenerate;
            continue;
        }
        const Vec3 centroid = (p[0] + p[1] + p[2]) * (1.0f / 3.0f);
        EXPECT_GT(dotVec3(face, shape.outward(centroid)), 0.0f) << "triangle " << t << " faces inward";
        for (int v = 0; v < 3; ++v) {
            const Vec3 normal = vertexAt(mesh.normals, 3 * t + v);
            EXPECT_NEAR(lengthVec3(normal), 1.0f, 1e-4f) << "triangle " << t;
            EXPECT_GT(dotVec3(normal, face), 0.0f) << "normal against the winding, triangle " << t;
            // Each triangle records its three directed edges in winding order.
            ++edges[{weld(p[v]), weld(p[(v + 1) % 3])}];
        }
    }
    EXPECT_EQ(degenerate, shape.degenerate);

    if (!shape.closed) return;
    int unmatched = 0;
    for (const auto& [edge, count] : edges) {
        const auto reverse = edges.find({edge.second, edge.first});
        // On a closed surface each directed edge appears once and its reverse once; a count of 2
        // or a missing reverse marks a hole or a doubled face.
        if (count != 1 || reverse == edges.end() || reverse->second != 1) ++unmatched;
    }
    EXPECT_EQ(unmatched, 0) << "closed mesh has open or doubled edges";
}

TEST(MeshBuilders, EveryShapeIsWoundOutwardWithMatchingNormals) {
    MeshSet set;
    // Cones keep one zero-area triangle per segment, so their degenerate count equals the segment
    // count; disc and ring are open and checked only for winding toward +y.
    std::vector<ShapeCase> shapes = {
        {"cube", buildCubeMesh(), awayFromOrigin, true, 0},
        {"sphere", buildSphereMesh(18, 11), awayFromOrigin, true, 0},
        {"low sphere", buildSphereMesh(10, 6), awayFromOrigin, true, 0},
        {"sphere 3x2", buildSphereMesh(3, 2), awayFromOrigin, true, 0},
        {"smooth cylinder", buildFrustumMesh(20, true, 1.0f), awayFromOrigin, true, 0},
        {"flat prism", buildFrustumMesh(5, false, 1.0f), awayFromOrigin, true, 0},
        {"flat frustum", buildFrustumMesh(7, false, 0.4f), awayFromOrigin, true, 0},
        {"smooth cone", buildFrustumMesh(16, true, 0.0f), awayFromOrigin, true, 16},
        {"flat cone", buildFrustumMesh(6, false, 0.0f), awayFromOrigin, true, 6},
        {"octahedron", buildGemMesh(4, 0.5f, 0.5f), awayFromOrigin, true, 0},
        {"gem", buildGemMesh(7, 0.62f, 0.48f), awayFromOrigin, true, 0},
        {"star", buildStarMesh(5, 0.55f), awayFromOrigin, true, 0},
        {"gear", buildGearMesh(10), awayFromOrigin, true, 0},
        {"torus", buildTorusMesh(0.22f), awayFromTubeCentre, true, 0},
        {"disc", buildDiscMesh(), upward, false, 0},
        {"ring", buildRingMesh(0.85f), upward, false, 0},
        {"thin ring", buildRingMesh(0.93f), upward, false, 0},
        {"shape gem 6", set.shapeMesh(ShapeKind::Gem, 6), awayFromOrigin, true, 0},
        {"shape star 4", set.shapeMesh(ShapeKind::Star, 4), awayFromOrigin, true, 0},
        {"shape gear 8", set.shapeMesh(ShapeKind::Gear, 8), awayFromOrigin, true, 0},
        {"shape cone 9", set.shapeMesh(ShapeKind(4), 9), awayFromOrigin, true, 9},
    };
    for (const ShapeCase& shape : shapes) expectWellFormed(shape);
}

TEST(MeshBuilders, TriangleCounts) {
    const MeshSet set;
    struct Count { const char* name; const Mesh& mesh; int triangles; };
    const Count counts[] = {
        {"cube", set.cube, 12},
        {"sphere", set.sphere, 18 * (2 * 11 - 2)},
        {"low sphere", set.lowSphere, 10 * (2 * 6 - 2)},
        {"cylinder", set.cylinder, 4 * 20},
        {"cone", set.cone, 3 * 16},
        {"octahedron", set.octahedron, 8},
        {"torus", set.torus, 384},
        {"disc", set.disc, 24},
        {"ring", set.ring, 80},
        {"thin ring", set.thinRing, 80},
        {"gear", set.gear, 160},
    };
    for (const Count& c : counts) EXPECT_EQ(triangleCount(c.mesh), c.triangles) << c.name;
    EXPECT_EQ(set.cube.vertexCount(), 36);
    // A top radius of 0.02 keeps four triangles per segment (36 for 9), while 0.01 drops to the
    // cone's three (27).
    EXPECT_EQ(triangleCount(buildFrustumMesh(9, false, 0.02f)), 36);
    EXPECT_EQ(triangleCount(buildFrustumMesh(9, false, 0.01f)), 27);
    // A five-point star has 40 triangles, 8 per point.
    EXPECT_EQ(triangleCount(buildStarMesh(5, 0.5f)), 40);
    // Zero or negative segment counts build an empty mesh.
    EXPECT_EQ(triangleCount(buildSphereMesh(0, 4)), 0);
    EXPECT_EQ(triangleCount(buildGemMesh(-3, 1.0f, 1.0f)), 0);
}

TEST(MeshBuilders, CubeFacesComeInTheirOrder) {
    const Mesh cube = buildCubeMesh();
    // Faces come in the order +z, -z, -x, +x, +y, -y, six vertices each, and every vertex carries
    // its face's normal exactly.
    const Vec3 faceNormals[6] = {{0, 0, 1}, {0, 0, -1}, {-1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
    for (int face = 0; face < 6; ++face) {
        for (int v = 0; v < 6; ++v) EXPECT_EQ(vertexAt(cube.normals, 6 * face + v), faceNormals[face]) << face;
    }
    // The +z face starts at its lower-left corner and runs along +x; vertex 5 is its upper-left
    // corner.
    EXPECT_EQ(vertexAt(cube.positions, 0), Vec3(-0.5f, -0.5f, 0.5f));
    EXPECT_EQ(vertexAt(cube.positions, 1), Vec3(0.5f, -0.5f, 0.5f));
    EXPECT_EQ(vertexAt(cube.positions, 5), Vec3(-0.5f, 0.5f, 0.5f));
}

TEST(MeshBuilders, SmoothLayouts) {
    const Mesh sphere = buildSphereMesh(18, 11);
    for (int v = 0; v < sphere.vertexCount(); ++v) {
        // On the unit sphere each normal equals its position exactly.
        EXPECT_EQ(vertexAt(sphere.normals, v), vertexAt(sphere.positions, v));
    }
    // The first triangle lies in the top pole stack: P(1,0), P(1,1), P(0,1).
    EXPECT_NEAR(vertexAt(sphere.positions, 2).y, 1.0f, 1e-6f);

    const Mesh cone = buildFrustumMesh(16, true, 0.0f);
    // The first six vertices, the first segment's side, have normals with y exactly 0 even though
    // the side slopes.
    for (int v = 0; v < 6; ++v) EXPECT_EQ(vertexAt(cone.normals, v).y, 0.0f) << "cone sides keep radial normals";

    const Mesh disc = buildDiscMesh();
    EXPECT_EQ(vertexAt(disc.positions, 0), Vec3(0, 0, 0));
    // The disc fans out from its centre, and its first rim vertex lies on +z at radius 1.
    EXPECT_EQ(vertexAt(disc.positions, 1), Vec3(0, 0, 1));
}

TEST(MeshSet, ShapeCacheBuildsOncePerKindAndSegments) {
    MeshSet set;
    EXPECT_TRUE(set.shapeCache.empty());

    // For the cylinder kind, 12 segments give the flat prism and 13 the smooth cylinder; for
    // cones, 8 gives flat and 9 smooth, and kind 9 builds a cone just as kind 4 does.
    const Mesh& prism12 = set.shapeMesh(ShapeKind::Cylinder, 12);
    const Mesh& prism13 = set.shapeMesh(ShapeKind::Cylinder, 13);
    EXPECT_EQ(prism12.normals, buildFrustumMesh(12, false, 1.0f).normals);
    EXPECT_EQ(prism13.normals, buildFrustumMesh(13, true, 1.0f).normals);

    const Mesh& cone8 = set.shapeMesh(ShapeKind(4), 8);
    const Mesh& cone9 = set.shapeMesh(ShapeKind(9), 9);
    EXPECT_EQ(cone8.normals, buildFrustumMesh(8, false, 0.0f).normals);
    EXPECT_EQ(cone9.normals, buildFrustumMesh(9, true, 0.0f).normals);

    EXPECT_EQ(set.shapeMesh(ShapeKind::Gem, 5).positions, buildGemMesh(5, 0.62f, 0.48f).positions);
    EXPECT_EQ(set.shapeMesh(ShapeKind::Star, 5).positions, buildStarMesh(5, 0.55f).positions);
    EXPECT_EQ(set.shapeMesh(ShapeKind::Gear, 6).positions, buildGearMesh(6).positions);

    // Keys are 100 * kind + segments, as the check on 12 (cylinder, kind 0) and 306 (gear, kind 3)
    // shows.
    const std::size_t entries = set.shapeCache.size();
    EXPECT_EQ(&set.shapeMesh(ShapeKind::Cylinder, 12), &prism12);
    EXPECT_EQ(&set.shapeMesh(ShapeKind(4), 8), &cone8);
    // Star counts 3 to 39 are 37 requests, but star 5 is already cached, so 36 entries are added;
    // earlier references must stay valid as the cache grows.
    for (int segments = 3; segments < 40; ++segments) set.shapeMesh(ShapeKind::Star, segments);
    EXPECT_EQ(&set.shapeMesh(ShapeKind::Cylinder, 13), &prism13) << "cache growth must not move entries";
    EXPECT_EQ(set.shapeCache.size(), entries + 36);
    EXPECT_TRUE(set.shapeCache.count(100 * 0 + 12) && set.shapeCache.count(100 * 3 + 6));
}

TEST(MeshSet, ShapeRequestsOutOfRangeStayBounded) {
    MeshSet set;
    // A segment count of 100 would share kind 1's key 100; counts are held below 100.
    const Mesh& wide = set.shapeMesh(ShapeKind::Cylinder, 100000);
    EXPECT_EQ(wide.positions, set.shapeMesh(ShapeKind::Cylinder, 99).positions);
    // Zero and negative counts give an empty mesh.
    EXPECT_EQ(triangleCount(set.shapeMesh(ShapeKind::Gem, 0)), 0);
    EXPECT_EQ(triangleCount(set.shapeMesh(ShapeKind::Gem, -5)), 0);
    // An unknown kind builds a flat cone.
    const Mesh& farKind = set.shapeMesh(ShapeKind(2000000000), 7);
    EXPECT_EQ(farKind.positions, buildFrustumMesh(7, false, 0.0f).positions);
}

TEST(MeshSet, DestroyReleasesEverything) {
    MeshSet set = buildMeshSet();
    set.shapeMesh(ShapeKind::Gem, 6);
    destroyMeshSet(set);
    // destroyMeshSet empties the shape cache as well as the fixed meshes.
    EXPECT_TRUE(set.shapeCache.empty());
    EXPECT_TRUE(set.cube.positions.empty());
    EXPECT_TRUE(set.gear.normals.empty());
}

}  // namespace
