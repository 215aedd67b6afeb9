/*
 * Checks the vector, colour and matrix helpers used by the renderer, and the mesh triangle
 * appender, against worked numbers. Matrices are read column-major with the translation in m[12],
 * m[13] and m[14], which the local transformPoint relies on. Colours pack red in the lowest byte
 * and alpha in the highest, and the lerp and fade tests fix clamping, truncation and the result
 * for NaN. A default Mat4 is the identity, so tests set only the slots they expect to differ.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "render/math3d.h"
#include "render/mesh.h"

namespace {

// Applies m to p as a point with w = 1, reading column j from m[4j..4j+3] so that m[12..14] add
// the move; the fourth row is never read and no divide by w is made, which suits the affine
// matrices these tests build.
Vec3 transformPoint(const Mat4& m, const Vec3& p) {
    return {m.m[0] * p.x + m.m[4] * p.y + m.m[8] * p.z + m.m[12],
            m.m[1] * p.x + m.m[5] * p.y + m.m[9] * p.z + m.m[13],
            m.m[2] * p.x + m.m[6] * p.y + m.m[10] * p.z + m.m[14]};
}

TEST(Math3D, NormalizeGuardsTinyVectors) {
    EXPECT_EQ(normalizeVec3({0, 0, 0}), Vec3(0, 0, 0));
    // A length of 1e-6 counts as too small to normalise and yields the zero vector, the same as
    // the zero vector itself.
    EXPECT_EQ(normalizeVec3({1e-6f, 0, 0}), Vec3(0, 0, 0));
    const Vec3 n = normalizeVec3({3, 0, 4});
    EXPECT_FLOAT_EQ(n.x, 0.6f);
    EXPECT_FLOAT_EQ(n.y, 0.0f);
    EXPECT_FLOAT_EQ(n.z, 0.8f);
    // y is ignored: sqrt(3 * 3 + 4 * 4) = 5 at any height.
    EXPECT_FLOAT_EQ(lengthXZ({3, 100, 4}), 5.0f);
}

TEST(Math3D, PackedColourKeepsRedInLowestByte) {
    // The three-channel form fills alpha with 255; 120 is 0x78, so reading bytes from high to low
    // gives alpha, blue, green, red: FF 78 FF 78.
    EXPECT_EQ(packColor(120, 255, 120), 0xFF78FF78u);
    EXPECT_EQ(colorRed(0x11223344u), 0x44);
    EXPECT_EQ(colorAlpha(0x11223344u), 0x11);
}

TEST(Math3D, LerpColourClampsAndTruncates) {
    const PackedColor black = packColor(0, 0, 0, 0);
    const PackedColor white = packColor(255, 255, 255, 255);
    // Halfway from 0 to 255 is 127.5, truncated to 127 on every channel, alpha included.
    EXPECT_EQ(lerpColor(black, white, 0.5f), packColor(127, 127, 127, 127));
    // t below 0 or above 1 is clamped, so -1 returns the start colour and 7 the end colour.
    EXPECT_EQ(lerpColor(black, white, -1.0f), black);
    EXPECT_EQ(lerpColor(black, white, 7.0f), white);
    // A falling channel mixes the same way: 200 + (100 - 200) * 0.5 = 150.
    EXPECT_EQ(colorRed(lerpColor(packColor(200, 0, 0), packColor(100, 0, 0), 0.5f)), 150);
}

TEST(Math3D, LerpColourEndsAreExactOnEveryChannel) {
    const PackedColor a = packColor(250, 3, 128, 9);
    const PackedColor b = packColor(1, 255, 127, 200);
    // t of exactly 0 or 1 returns an end colour bit for bit on all four channels, in either
    // direction.
    EXPECT_EQ(lerpColor(a, b, 0.0f), a);
    EXPECT_EQ(lerpColor(a, b, 1.0f), b);
    EXPECT_EQ(lerpColor(b, a, 1.0f), a);
    // Falling channels truncate toward zero of a positive value: 250 - 249 * 0.3 = 175.3.
    EXPECT_EQ(colorRed(lerpColor(a, b, 0.3f)), 175);
    // A NaN t gives back the start colour.
    EXPECT_EQ(lerpColor(a, b, std::nanf("")), a);
}

TEST(Math3D, FadeColourScalesOnlyAlpha) {
    // Alpha 255 * 0.5 = 127.5 truncates to 127 while red, green and blue stay as they were; the
    // lines below show the factor is clamped to 0..1.
    EXPECT_EQ(fadeColor(packColor(10, 20, 30, 255), 0.5f), packColor(10, 20, 30, 127));
    EXPECT_EQ(fadeColor(packColor(10, 20, 30, 255), 3.0f), packColor(10, 20, 30, 255));
    EXPECT_EQ(fadeColor(packColor(10, 20, 30, 255), -1.0f), packColor(10, 20, 30, 0));
}

TEST(Math3D, ModelMatrixYawTurnsPlusZToPlusX) {
    // A quarter turn of yaw with unit scale and no move maps +z onto +x, which fixes the sign of
    // the yaw turn about y.
    const Mat4 m = modelMatrix({0, 0, 0}, {1, 1, 1}, std::numbers::pi_v<float> / 2, 0, 0);
    const Vec3 p = transformPoint(m, {0, 0, 1});
    EXPECT_NEAR(p.x, 1.0f, 1e-6f);
    EXPECT_NEAR(p.y, 0.0f, 1e-6f);
    EXPECT_NEAR(p.z, 0.0f, 1e-6f);
}

TEST(Math3D, ModelMatrixTurnsYawOverPitchOverRoll) {
    const float quarter = std::numbers::pi_v<float> / 2;
    // Pitch first takes +y to +z, then yaw takes +z to +x.
    const Vec3 p = transformPoint(modelMatrix({0, 0, 0}, {1, 1, 1}, quarter, quarter, 0), {0, 1, 0});
    EXPECT_NEAR(p.x, 1.0f, 1e-6f);
    EXPECT_NEAR(p.y, 0.0f, 1e-6f);
    EXPECT_NEAR(p.z, 0.0f, 1e-6f);
    // Roll first takes +x to +y, which pitch and yaw leave alone.
    const Vec3 q = transformPoint(modelMatrix({0, 0, 0}, {1, 1, 1}, 0.3f, 0, quarter), {1, 0, 0});
    // The yaw of 0.3 is nonzero on purpose: yaw turns about y, so a point rolled onto +y stays
    // there.
    EXPECT_NEAR(q.y, 1.0f, 1e-6f);
}

TEST(Math3D, ModelMatrixSkipsOnlyAnglesEqualToZero) {
    // -0.0 compares equal to zero, so these angles are skipped as plain zeros are and the two
    // matrices match exactly.
    EXPECT_EQ(modelMatrix({1, 2, 3}, {2, 2, 2}, -0.0f, 0.0f, -0.0f), modelMatrix({1, 2, 3}, {2, 2, 2}, 0, 0, 0));
    // NaN is not equal to zero, so the yaw turn is applied and its NaN reaches the matrix.
    const Mat4 broken = modelMatrix({0, 0, 0}, {1, 1, 1}, std::nanf(""), 0, 0);
    EXPECT_TRUE(std::isnan(broken.m[0]));
}

TEST(Math3D, ModelMatrixWithoutAnglesIsExactlyTranslateScale) {
    const Mat4 m = modelMatrix({1, 2, 3}, {4, 5, 6}, 0, 0, 0);
    Mat4 expected;
    expected.m[0] = 4; expected.m[5] = 5; expected.m[10] = 6;
    expected.m[12] = 1; expected.m[13] = 2; expected.m[14] = 3;
    EXPECT_EQ(m, expected);
}

TEST(Math3D, ModelMatrixAppliesScaleThenRollPitchYawThenMove) {
    const Mat4 m = modelMatrix({10, 0, 0}, {2, 1, 1}, 0, 0, std::numbers::pi_v<float> / 2);
    const Vec3 p = transformPoint(m, {1, 0, 0});  // scaled to (2,0,0), rolled to (0,2,0)
    // The move of 10 along x comes after the roll, so x becomes 10 + 0 and y keeps the rolled 2.
    EXPECT_NEAR(p.x, 10.0f, 1e-5f);
    EXPECT_NEAR(p.y, 2.0f, 1e-5f);
}

TEST(Math3D, LookAtDownMinusZIsIdentityRotation) {
    // An eye on +z looking at the origin with y up already lines up with the camera axes, so the
    // rotation is identity and only the eye's distance shows, as -5 in m[14].
    const Mat4 view = lookAtMatrix({0, 0, 5}, {0, 0, 0}, {0, 1, 0});
    Mat4 expected;
    expected.m[14] = -5;
    for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(view.m[i], expected.m[i]) << "index " << i;
}

TEST(Math3D, LookAtPutsTheTargetOnTheMinusZAxis) {
    const Vec3 eye{3, 4, -2};
    const Vec3 target{-1, 0.5f, 6};
    const Mat4 view = lookAtMatrix(eye, target, {0, 1, 0});
    const Vec3 seen = transformPoint(view, target);
    EXPECT_NEAR(seen.x, 0.0f, 1e-5f);
    EXPECT_NEAR(seen.y, 0.0f, 1e-5f);
    // The offset from eye to target is (-4, -3.5, 8), of length sqrt(16 + 12.25 + 64) ≈ 9.60, so
    // the target must land at z ≈ -9.60.
    EXPECT_NEAR(seen.z, -lengthVec3(target - eye), 1e-4f);
    const Vec3 eyeSeen = transformPoint(view, eye);
    EXPECT_NEAR(lengthVec3(eyeSeen), 0.0f, 1e-5f);
    const Vec3 above = transformPoint(view, eye + Vec3{0, 1, 0});
    EXPECT_GT(above.y, 0.0f) << "world up stays up on screen";
}

TEST(Math3D, LookAtAlongUpOrAtItselfGivesNoNaN) {
    // In the first call the view direction is parallel to up, in the second it has zero length;
    // neither may put NaN into the matrix.
    for (const Mat4& view : {lookAtMatrix({0, 0, 0}, {0, 5, 0}, {0, 1, 0}), lookAtMatrix({1, 1, 1}, {1, 1, 1}, {0, 1, 0})}) {
        for (float v : view.m) EXPECT_FALSE(std::isnan(v));
    }
}

TEST(Math3D, MultiplyAppliesRightOperandFirst) {
    const Mat4 move = modelMatrix({1, 0, 0}, {1, 1, 1}, 0, 0, 0);
    const Mat4 scale = modelMatrix({0, 0, 0}, {3, 3, 3}, 0, 0, 0);
    // The right operand acts first: (1,1,1) is scaled to (3,3,3) and then moved to (4,3,3), where
    // the other order would give (6,3,3).
    const Vec3 p = transformPoint(multiplyMatrix(move, scale), {1, 1, 1});
    EXPECT_EQ(p, Vec3(4, 3, 3));
}

TEST(Math3D, AddTriangleAppendsFaceNormal) {
    Mesh mesh;
    // The cross product of (1,0,0) and (0,1,0) is (0,0,1), so each of the three vertices gets a
    // normal whose z slot, index 2 of its three floats, is 1.
    addTriangle(mesh, {0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    ASSERT_EQ(mesh.positions.size(), 9u);
    ASSERT_EQ(mesh.normals.size(), 9u);
    for (int v = 0; v < 3; ++v) EXPECT_EQ(mesh.normals[3 * v + 2], 1.0f);

    // Three equal points have no area: positions still grow by nine floats, and every normal float
    // appended is 0.
    addTriangle(mesh, {1, 1, 1}, {1, 1, 1}, {1, 1, 1});
    ASSERT_EQ(mesh.positions.size(), 18u);
    for (int i = 9; i < 18; ++i) EXPECT_EQ(mesh.normals[i], 0.0f);
}

}  // namespace
