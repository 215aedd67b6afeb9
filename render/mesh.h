#pragma once

#include <vector>

// Body shape of a hero or a generic boss; any other value is a cone.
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
