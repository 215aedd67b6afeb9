#pragma once

#include <vector>

// A flat triangle list: every three floats a vertex, every three vertices a triangle,
// wound counter-clockwise seen from outside.
struct Mesh {
    std::vector<float> positions;
    std::vector<float> normals;

    int vertexCount() const { return int(positions.size() / 3); }
};
