/*
 * Vector, colour and matrix helpers for the 3D renderer. Matrices follow the column-major layout
 * of Mat4, so multiplyMatrix(a, b) applies b first. modelMatrix builds on the file-local rotations
 * and multiplyMatrix. lookAtMatrix makes the camera's view. addTriangle feeds meshes with
 * flat-shaded triangles.
 */
#include "render/math3d.h"

#include <cmath>

#include "render/mesh.h"

namespace {

constexpr float kNormalizeEpsilon = 1e-6f;

float clampUnit(float t) {
    // Written as !(t > 0) so that a NaN t also becomes 0 rather than passing through.
    if (!(t > 0.0f)) return 0.0f;
    return t > 1.0f ? 1.0f : t;
}

// The int conversion truncates: a=0, b=255, t=0.5 gives 127.5, stored as 127.
int lerpChannel(int a, int b, float t) {
    return int(float(a) + float(b - a) * t);
}

// Rotation about +Y in column-major form: m[8] is row 0, column 2.
Mat4 rotationY(float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    Mat4 r;
    r.m[0] = c;  r.m[8] = s;
    r.m[2] = -s; r.m[10] = c;
    return r;
}

Mat4 rotationX(float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    Mat4 r;
    r.m[5] = c; r.m[9] = -s;
    r.m[6] = s; r.m[10] = c;
    return r;
}

Mat4 rotationZ(float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    Mat4 r;
    r.m[0] = c; r.m[4] = -s;
    r.m[1] = s; r.m[5] = c;
    return r;
}

}  // namespace

float dotVec3(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

Vec3 crossVec3(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float lengthVec3(const Vec3& v) { return std::sqrt(dotVec3(v, v)); }

float lengthXZ(const Vec3& v) { return std::sqrt(v.x * v.x + v.z * v.z); }

Vec3 normalizeVec3(const Vec3& v) {
    const float length = lengthVec3(v);
    // Lengths at or below 1e-6, and NaN lengths, give the zero vector instead of dividing by
    // nearly zero.
    if (!(length > kNormalizeEpsilon)) return {0.0f, 0.0f, 0.0f};
    return {v.x / length, v.y / length, v.z / length};
}

PackedColor lerpColor(PackedColor a, PackedColor b, float t) {
    t = clampUnit(t);
    return packColor(std::uint8_t(lerpChannel(colorRed(a), colorRed(b), t)),
                     std::uint8_t(lerpChannel(colorGreen(a), colorGreen(b), t)),
                     std::uint8_t(lerpChannel(colorBlue(a), colorBlue(b), t)),
                     std::uint8_t(lerpChannel(colorAlpha(a), colorAlpha(b), t)));
}

// Only alpha is scaled and RGB is kept: alpha 200 with t 0.5 becomes 100.
PackedColor fadeColor(PackedColor c, float t) {
    t = clampUnit(t);
    const auto alpha = std::uint8_t(float(colorAlpha(c)) * t);
    return (c & 0x00FFFFFFu) | (PackedColor(alpha) << 24);
}

// out = a * b for column vectors. Entry (row, column) sums a's row times b's column, read through
// the m[4c + r] layout.
Mat4 multiplyMatrix(const Mat4& a, const Mat4& b) {
    Mat4 out;
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += a.m[4 * k + row] * b.m[4 * column + k];
            out.m[4 * column + row] = sum;
        }
    }
    return out;
}

// Right-handed view matrix looking from eye toward target. If up is parallel to the view
// direction, s normalizes to zero and the matrix collapses.
Mat4 lookAtMatrix(const Vec3& eye, const Vec3& target, const Vec3& up) {
    const Vec3 f = normalizeVec3(target - eye);
    const Vec3 s = normalizeVec3(crossVec3(f, up));
    const Vec3 u = crossVec3(s, f);
    Mat4 view;
    view.m[0] = s.x;  view.m[4] = s.y;  view.m[8] = s.z;
    view.m[1] = u.x;  view.m[5] = u.y;  view.m[9] = u.z;
    view.m[2] = -f.x; view.m[6] = -f.y; view.m[10] = -f.z;
    view.m[3] = 0.0f; view.m[7] = 0.0f; view.m[11] = 0.0f;
    view.m[12] = -dotVec3(s, eye);
    view.m[13] = -dotVec3(u, eye);
    // Positive because the third row holds -f, so -dot(-f, eye) is dot(f, eye).
    view.m[14] = dotVec3(f, eye);
    view.m[15] = 1.0f;
    return view;
}

// Result is T * Ry * Rx * Rz * S. A point is scaled first, then rolled, pitched, yawed and finally
// moved to position. Zero angles skip their multiply.
Mat4 modelMatrix(const Vec3& position, const Vec3& scale, float yaw, float pitch, float roll) {
    Mat4 model;
    model.m[12] = position.x;
    model.m[13] = position.y;
    model.m[14] = position.z;
    if (yaw != 0.0f) model = multiplyMatrix(model, rotationY(yaw));
    if (pitch != 0.0f) model = multiplyMatrix(model, rotationX(pitch));
    if (roll != 0.0f) model = multiplyMatrix(model, rotationZ(roll));
    Mat4 scaling;
    scaling.m[0] = scale.x;
    scaling.m[5] = scale.y;
    scaling.m[10] = scale.z;
    return multiplyMatrix(model, scaling);
}

// The face normal comes from (p2-p1) x (p3-p1), so counter-clockwise corners give an outward
// normal. All three vertices share it, which shades the triangle flat. A degenerate triangle gets
// a zero normal.
void addTriangle(Mesh& mesh, const Vec3& p1, const Vec3& p2, const Vec3& p3) {
    Vec3 normal = crossVec3(p2 - p1, p3 - p1);
    const float length = lengthVec3(normal);
    normal = length > kNormalizeEpsilon ? Vec3{normal.x / length, normal.y / length, normal.z / length}
                                       : Vec3{0.0f, 0.0f, 0.0f};
    for (const Vec3& p : {p1, p2, p3}) {
        mesh.positions.insert(mesh.positions.end(), {p.x, p.y, p.z});
        mesh.normals.insert(mesh.normals.end(), {normal.x, normal.y, normal.z});
    }
}
