/*
 * Builds triangle-list meshes on the CPU. Rings are traced in the XZ plane, starting at +z and
 * turning toward +x. addTriangle gives each triangle one flat normal, while appendVertex takes
 * normals from the caller for smooth shapes. Prisms over a radius list give stars and gears.
 * MeshSet::shapeMesh builds body shapes on first request and keeps them in shapeCache.
 * destroyMeshSet empties the cache and every built-in mesh.
 */
#include "render/mesh.h"

#include <algorithm>
#include <cmath>

#include "render/math3d.h"

namespace {

constexpr float kFullTurn = 6.2831855f;
constexpr float kHalfTurn = 3.1415927f;
// Clamping segments to 0..99 keeps the cache key kind*100 + segments unique per kind.
constexpr int kMaxShapeSegments = 99;

// i = n gives a full turn, so the last segment closes the ring where i = 0 began, up to rounding.
float ringAngle(int i, int n) { return float(i) * kFullTurn / float(n); }

// Unit-radius rim point; also used as the outward, horizontal normal at that angle.
Vec3 rimPoint(float angle) { return {std::sin(angle), 0.0f, std::cos(angle)}; }

Vec3 rimPoint(float angle, float radius, float y) {
    return {radius * std::sin(angle), y, radius * std::cos(angle)};
}

void appendVertex(Mesh& mesh, const Vec3& position, const Vec3& normal) {
    mesh.positions.insert(mesh.positions.end(), {position.x, position.y, position.z});
    mesh.normals.insert(mesh.normals.end(), {normal.x, normal.y, normal.z});
}

// Nine floats per triangle in each array: three vertices of three components.
void reserveTriangles(Mesh& mesh, int triangles) {
    if (triangles <= 0) return;
    mesh.positions.reserve(std::size_t(triangles) * 9);
    mesh.normals.reserve(std::size_t(triangles) * 9);
}

// A prism of height 1 over a closed rim of the given radii, capped at both ends.
Mesh buildRimPrism(const std::vector<float>& radii) {
    const int n = int(radii.size());
    Mesh mesh;
    // Four triangles per rim entry: two side quad halves, a top fan slice and a bottom fan slice.
    // An empty list gives an empty mesh.
    reserveTriangles(mesh, 4 * n);
    const Vec3 topCentre{0.0f, 0.5f, 0.0f};
    const Vec3 bottomCentre{0.0f, -0.5f, 0.0f};
    for (int i = 0; i < n; ++i) {
        const float a0 = ringAngle(i, n);
        const float a1 = ringAngle(i + 1, n);
        const float r0 = radii[std::size_t(i)];
        const float r1 = radii[std::size_t((i + 1) % n)];
        const Vec3 b0 = rimPoint(a0, r0, -0.5f);
        const Vec3 b1 = rimPoint(a1, r1, -0.5f);
        const Vec3 t0 = rimPoint(a0, r0, 0.5f);
        const Vec3 t1 = rimPoint(a1, r1, 0.5f);
        addTriangle(mesh, b0, b1, t1);
        addTriangle(mesh, b0, t1, t0);
        addTriangle(mesh, topCentre, t0, t1);
        // Corners reversed relative to the top fan so the bottom normal points down.
        addTriangle(mesh, bottomCentre, b1, b0);
    }
    return mesh;
}

}  // namespace

// Unit cube centred on the origin. Each face lists its corners counter-clockwise from outside and
// splits along a-c, giving 12 triangles and 36 vertices.
Mesh buildCubeMesh() {
    struct Face { Vec3 a, b, c, d; };
    constexpr float h = 0.5f;
    const Face faces[6] = {
        {{-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}},      // +z
        {{h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}},  // -z
        {{-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h}},  // -x
        {{h, -h, h}, {h, -h, -h}, {h, h, -h}, {h, h, h}},      // +x
        {{-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}},      // +y
        {{-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}},  // -y
    };
    Mesh mesh;
    reserveTriangles(mesh, 12);
    for (const Face& f : faces) {
        addTriangle(mesh, f.a, f.b, f.c);
        addTriangle(mesh, f.a, f.c, f.d);
    }
    return mesh;
}

// Unit sphere from the +y pole (i = 0) to the -y pole (i = stacks). Each vertex's normal is its
// own position.
Mesh buildSphereMesh(int slices, int stacks) {
    Mesh mesh;
    if (slices <= 0 || stacks <= 0) return mesh;
    // The first stack drops its pole-side triangle and the last stack drops its other one, since
    // those would be degenerate. 18 slices and 11 stacks give 18 * 20 = 360 triangles; one stack
    // gives none.
    reserveTriangles(mesh, slices * (2 * stacks - 2));
    auto point = [&](int i, int j) {
        const float theta = float(i) * kHalfTurn / float(stacks);
        const float phi = ringAngle(j, slices);
        const float ring = std::sin(theta);
        return Vec3{ring * std::sin(phi), std::cos(theta), ring * std::cos(phi)};
    };
    auto smoothTriangle = [&](const Vec3& p1, const Vec3& p2, const Vec3& p3) {
        appendVertex(mesh, p1, p1);
        appendVertex(mesh, p2, p2);
        appendVertex(mesh, p3, p3);
    };
    for (int i = 0; i < stacks; ++i) {
        for (int j = 0; j < slices; ++j) {
            if (i > 0) smoothTriangle(point(i, j), point(i + 1, j), point(i, j + 1));
            if (i < stacks - 1) smoothTriangle(point(i + 1, j), point(i + 1, j + 1), point(i, j + 1));
        }
    }
    return mesh;
}

// Bottom radius 1 at y = -0.5 and topRadius at y = 0.5. Smooth sides take horizontal normals from
// the rim angle; flat sides get face normals.
Mesh buildFrustumMesh(int segments, bool smooth, float topRadius) {
    Mesh mesh;
    if (segments <= 0) return mesh;
    // Radii of 0.01 or less close to a point, so no top cap is built.
    const bool topCap = topRadius > 0.01f;
    reserveTriangles(mesh, (topCap ? 4 : 3) * segments);
    const Vec3 topCentre{0.0f, 0.5f, 0.0f};
    const Vec3 bottomCentre{0.0f, -0.5f, 0.0f};
    for (int k = 0; k < segments; ++k) {
        const float a0 = ringAngle(k, segments);
        const float a1 = ringAngle(k + 1, segments);
        const Vec3 b0 = rimPoint(a0, 1.0f, -0.5f);
        const Vec3 b1 = rimPoint(a1, 1.0f, -0.5f);
        const Vec3 t0 = rimPoint(a0, topRadius, 0.5f);
        const Vec3 t1 = rimPoint(a1, topRadius, 0.5f);
        if (smooth) {
            const Vec3 n0 = rimPoint(a0);
            const Vec3 n1 = rimPoint(a1);
            appendVertex(mesh, b0, n0);
            appendVertex(mesh, b1, n1);
            appendVertex(mesh, t1, n1);
            appendVertex(mesh, b0, n0);
            appendVertex(mesh, t1, n1);
            appendVertex(mesh, t0, n0);
        } else {
            addTriangle(mesh, b0, b1, t1);
            addTriangle(mesh, b0, t1, t0);
        }
        if (topCap) addTriangle(mesh, topCentre, t0, t1);
        addTriangle(mesh, bottomCentre, b1, b0);
    }
    return mesh;
}

// Two cones joined at a unit rim on y = 0, pointing to y = up and y = -down. Four segments with
// 0.5 and 0.5 give an eight-faced solid.
Mesh buildGemMesh(int segments, float up, float down) {
    Mesh mesh;
    if (segments <= 0) return mesh;
    reserveTriangles(mesh, 2 * segments);
    const Vec3 apex{0.0f, up, 0.0f};
    const Vec3 base{0.0f, -down, 0.0f};
    for (int k = 0; k < segments; ++k) {
        const Vec3 r0 = rimPoint(ringAngle(k, segments));
        const Vec3 r1 = rimPoint(ringAngle(k + 1, segments));
        addTriangle(mesh, apex, r0, r1);
        addTriangle(mesh, base, r1, r0);
    }
    return mesh;
}

// Alternating radius 1 and innerRadius: 5 points give 10 rim entries and 40 triangles.
Mesh buildStarMesh(int points, float innerRadius) {
    std::vector<float> radii;
    for (int i = 0; i < 2 * points; ++i) radii.push_back(i % 2 == 0 ? 1.0f : innerRadius);
    return buildRimPrism(radii);
}

// Each tooth spans four rim entries with radii 0.8, 1, 1, 0.8, so its tip is flat. 10 teeth give
// 40 entries and 160 triangles.
Mesh buildGearMesh(int teeth) {
    std::vector<float> radii;
    for (int i = 0; i < 4 * teeth; ++i) radii.push_back(i % 4 == 1 || i % 4 == 2 ? 1.0f : 0.8f);
    return buildRimPrism(radii);
}

// A tube of radius tubeRadius around a unit circle about +y. Its 24 x 8 grid of quads gives 384
// triangles. Each normal points from the tube's centre line to the vertex.
Mesh buildTorusMesh(float tubeRadius) {
    constexpr int kAround = 24;
    constexpr int kTube = 8;
    Mesh mesh;
    reserveTriangles(mesh, 2 * kAround * kTube);
    auto vertex = [&](int i, int j) {
        const float phi = ringAngle(i, kAround);
        const float psi = ringAngle(j, kTube);
        const float cosPsi = std::cos(psi), sinPsi = std::sin(psi);
        const float sinPhi = std::sin(phi), cosPhi = std::cos(phi);
        const float reach = 1.0f + tubeRadius * cosPsi;
        appendVertex(mesh, {reach * sinPhi, tubeRadius * sinPsi, reach * cosPhi},
                     {cosPsi * sinPhi, sinPsi, cosPsi * cosPhi});
    };
    for (int i = 0; i < kAround; ++i) {
        for (int j = 0; j < kTube; ++j) {
            vertex(i, j);
            vertex(i + 1, j);
            vertex(i + 1, j + 1);
            vertex(i, j);
            vertex(i + 1, j + 1);
            vertex(i, j + 1);
        }
    }
    return mesh;
}

// Unit fan at y = 0. Centre, k, k+1 winds counter-clockwise seen from +y, matching the shared up
// normal.
Mesh buildDiscMesh() {
    constexpr int kSegments = 24;
    const Vec3 up{0.0f, 1.0f, 0.0f};
    Mesh mesh;
    reserveTriangles(mesh, kSegments);
    for (int k = 0; k < kSegments; ++k) {
        appendVertex(mesh, {0.0f, 0.0f, 0.0f}, up);
        appendVertex(mesh, rimPoint(ringAngle(k, kSegments)), up);
        appendVertex(mesh, rimPoint(ringAngle(k + 1, kSegments)), up);
    }
    return mesh;
}

// Flat annulus from innerRadius out to 1, 40 segments, wound and lit like the disc.
Mesh buildRingMesh(float innerRadius) {
    constexpr int kSegments = 40;
    const Vec3 up{0.0f, 1.0f, 0.0f};
    Mesh mesh;
    reserveTriangles(mesh, 2 * kSegments);
    for (int k = 0; k < kSegments; ++k) {
        const float a0 = ringAngle(k, kSegments);
        const float a1 = ringAngle(k + 1, kSegments);
        const Vec3 inner0 = rimPoint(a0, innerRadius, 0.0f);
        const Vec3 inner1 = rimPoint(a1, innerRadius, 0.0f);
        const Vec3 outer0 = rimPoint(a0);
        const Vec3 outer1 = rimPoint(a1);
        appendVertex(mesh, inner0, up);
        appendVertex(mesh, outer0, up);
        appendVertex(mesh, outer1, up);
        appendVertex(mesh, inner0, up);
        appendVertex(mesh, outer1, up);
        appendVertex(mesh, inner1, up);
    }
    return mesh;
}

// Kinds outside 0..3 fall to key 4, a cone. Star with 5 segments has key 205. A count of 0 caches
// an empty mesh. std::map keeps returned references valid as more entries are added.
const Mesh& MeshSet::shapeMesh(ShapeKind kind, int segments) {
    int kindNumber = int(kind);
    if (kindNumber < 0 || kindNumber > 3) kindNumber = 4;
    segments = std::clamp(segments, 0, kMaxShapeSegments);
    const int key = kindNumber * 100 + segments;
    const auto found = shapeCache.find(key);
    if (found != shapeCache.end()) return found->second;

    Mesh mesh;
    switch (kindNumber) {
    // Cylinders shade smooth above 12 segments and cones above 8; fewer sides are shaded flat.
    case 0: mesh = buildFrustumMesh(segments, segments > 12, 1.0f); break;
    case 1: mesh = buildGemMesh(segments, 0.62f, 0.48f); break;
    case 2: mesh = buildStarMesh(segments, 0.55f); break;
    case 3: mesh = buildGearMesh(segments); break;
    default: mesh = buildFrustumMesh(segments, segments > 8, 0.0f); break;
    }
    return shapeCache.emplace(key, std::move(mesh)).first->second;
}

MeshSet buildMeshSet() { return MeshSet{}; }

// Clearing shapeCache drops every reference shapeMesh handed out; later shapeMesh calls rebuild on
// demand.
void destroyMeshSet(MeshSet& set) {
    set.shapeCache.clear();
    Mesh* const members[] = {&set.gear, &set.thinRing, &set.ring, &set.disc, &set.torus, &set.octahedron,
                             &set.cone, &set.cylinder, &set.lowSphere, &set.sphere, &set.cube};
    for (Mesh* mesh : members) *mesh = Mesh{};
}
