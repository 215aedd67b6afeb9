/*
 * Shared 3D value types and their declared math. Vec3 is a plain float triple with arithmetic
 * operators. Mat4 is a column-major 4x4 that starts as identity. PackedColor keeps RGBA in one
 * 32-bit word, with constexpr pack and unpack helpers. The functions declared here are defined in
 * math3d.cpp.
 */
#pragma once

#include <cstdint>
#include <numbers>

// Only a forward declaration, so this header does not pull in the mesh types for addTriangle.
struct Mesh;

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kTwoPi = 2.0f * kPi;
constexpr float kHalfPi = 0.5f * kPi;

// Value type whose operators return new vectors, apart from the compound ones that modify in
// place.
struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    constexpr Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vec3& operator+=(const Vec3& o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vec3& operator-=(const Vec3& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    // Exact float comparison of all three members, with no tolerance.
    constexpr bool operator==(const Vec3&) const = default;
};

// Column-major, as glLoadMatrixf takes it: row r, column c is m[4c + r].
struct Mat4 {
    // Defaults to identity, so a fresh Mat4 is a no-op transform and builders only set the entries
    // they change.
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    constexpr bool operator==(const Mat4&) const = default;
};

// Colours travel through the 3D code packed with red in the lowest byte and alpha
// in the highest (the reverse of SFML's own integer form, which is never used).
using PackedColor = std::uint32_t;

// Alpha defaults to 255, fully opaque. packColor(255, 0, 0) is 0xFF0000FF.
constexpr PackedColor packColor(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
    return PackedColor(r) | (PackedColor(g) << 8) | (PackedColor(b) << 16) | (PackedColor(a) << 24);
}
// Each unpacker shifts its byte down and masks it, reversing packColor.
constexpr std::uint8_t colorRed(PackedColor c) { return std::uint8_t(c & 0xFFu); }
constexpr std::uint8_t colorGreen(PackedColor c) { return std::uint8_t((c >> 8) & 0xFFu); }
constexpr std::uint8_t colorBlue(PackedColor c) { return std::uint8_t((c >> 16) & 0xFFu); }
constexpr std::uint8_t colorAlpha(PackedColor c) { return std::uint8_t((c >> 24) & 0xFFu); }

float dotVec3(const Vec3& a, const Vec3& b);
Vec3 crossVec3(const Vec3& a, const Vec3& b);
float lengthVec3(const Vec3& v);
float lengthXZ(const Vec3& v);
Vec3 normalizeVec3(const Vec3& v);

PackedColor lerpColor(PackedColor a, PackedColor b, float t);
PackedColor fadeColor(PackedColor c, float t);

Mat4 multiplyMatrix(const Mat4& a, const Mat4& b);
Mat4 lookAtMatrix(const Vec3& eye, const Vec3& target, const Vec3& up);
Mat4 modelMatrix(const Vec3& position, const Vec3& scale, float yaw, float pitch, float roll);

void addTriangle(Mesh& mesh, const Vec3& p1, const Vec3& p2, const Vec3& p3);
