/*
 * Renders small scenes through Renderer3D into a 64×64 off-screen SFML render texture and checks
 * single pixels read back from it. Each test aims the camera, calls begin() to clear and open a
 * full-texture 3D scene, submits meshes or lines, then calls finish() to close the scene and copy
 * the texture into an image. The tests cover exact unlit colour, directional lighting, depth
 * against submission order, back-face culling, blending order of translucent draws, fog, split
 * viewports, and the GL state handed back to SFML afterwards. Every test is skipped when no
 * display is available.
 */
#include <gtest/gtest.h>

#include <SFML/Graphics.hpp>
#include <SFML/OpenGL.hpp>

#include <algorithm>
#include <cstdlib>
#include <numbers>
#include <optional>

#include "render/context_settings.h"
#include "render/math3d.h"
#include "render/mesh.h"
#include "render/renderer3d.h"
#include "tests/render/gl_test_display.h"

namespace {

// Width and height of the render texture; pixel (32, 32) is its centre, where most probes look.
constexpr unsigned kSize = 64;
constexpr float kFov = 1.0f;
// A quarter turn in radians, used as pitch so the flat disc stands upright facing the camera.
constexpr float kQuarter = std::numbers::pi_v<float> / 2;

::testing::AssertionResult colorNear(const sf::Color& seen, int r, int g, int b, int tolerance = 1) {
    // Takes the largest per-channel difference and ignores alpha; seen (200, 101, 50) against
    // (200, 100, 50) gives d = 1, which passes the default tolerance but fails tolerance 0.
    const int d = std::max({std::abs(seen.r - r), std::abs(seen.g - g), std::abs(seen.b - b)});
    if (d <= tolerance) return ::testing::AssertionSuccess();
    // Channels are cast to int because sf::Color stores uint8 values, which a stream would print
    // as characters.
    return ::testing::AssertionFailure() << "pixel (" << int(seen.r) << ", " << int(seen.g) << ", " << int(seen.b)
                                         << ") where (" << r << ", " << g << ", " << b << ") was expected";
}

// Wraps modelMatrix with its last rotation argument held at 0, so tests give at most yaw and
// pitch.
Mat4 place(const Vec3& position, const Vec3& scale, float yaw = 0, float pitch = 0) {
    return modelMatrix(position, scale, yaw, pitch, 0);
}

class RendererGl : public ::testing::Test {
protected:
    // The fog range sits far beyond the camera distance of 5, so tests that leave it alone see no
    // fog tint.
    void SetUp() override {
        if (!glTestDisplayReady()) GTEST_SKIP() << "no display: run under xvfb-run";
        // Textures are GL resources: made only once a display is known to exist.
        ASSERT_TRUE(target.emplace().create(kSize, kSize, makeContextSettings(0)));
        renderer.fogStart = 500.0f;
        renderer.fogEnd = 600.0f;
        renderer.setLookAt({0, 0, 5}, {0, 0, 0});
    }

    // Clears through SFML first, then makes the texture's context current so the renderer's raw GL
    // calls land in it; the viewport covers the whole texture.
    void begin(const sf::Color& background = sf::Color::Black) {
        target->clear(background);
        ASSERT_TRUE(target->setActive(true));
        renderer.beginScene3D(0, 0, int(kSize), int(kSize), kFov);
    }

    // The scene is ended before display() so the texture holds the finished frame when it is
    // copied.
    sf::Image finish() {
        renderer.endScene3D();
        target->display();
        return target->getTexture().copyToImage();
    }

    // Held in an optional so the texture is only constructed once SetUp has confirmed a display.
    std::optional<sf::RenderTexture> target;
    Renderer3D renderer;
    MeshSet meshes;
};

// A cube of side 2 at distance 5 covers the centre pixel while the corner shows the black
// background; unlit, so the colour must match with tolerance 0.
TEST_F(RendererGl, UnlitCubeShowsItsExactColour) {
    begin();
    renderer.submitMesh(meshes.cube, place({0, 0, 0}, {2, 2, 2}, 0.3f), packColor(200, 100, 50), false);
    const sf::Image image = finish();
    EXPECT_TRUE(colorNear(image.getPixel(32, 32), 200, 100, 50, 0));
    EXPECT_TRUE(colorNear(image.getPixel(1, 1), 0, 0, 0, 0));
}

TEST_F(RendererGl, LightComesFromItsWorldDirection) {
    // Seen from +x the cube shows its +x face, which turns away from the light: ambient only.
    renderer.setLookAt({5, 0, 0}, {0, 0, 0});
    begin();
    renderer.submitMesh(meshes.cube, place({0, 0, 0}, {2, 2, 2}), packColor(200, 100, 50), true);
    sf::Image image = finish();
    // 90 is 200 × 0.45 and 45 is 100 × 0.45, so the away-facing side gets ambient alone; 24
    // against 22.5 fits within tolerance 2.
    EXPECT_TRUE(colorNear(image.getPixel(32, 32), 90, 45, 24, 2));

    // Seen from +z the front face is lit: colour times (ambient + diffuse · n·l), n·l = 0.3 / |(-0.4, 1, 0.3)|.
    renderer.setLookAt({0, 0, 5}, {0, 0, 0});
    begin();
    renderer.submitMesh(meshes.cube, place({0, 0, 0}, {2, 2, 2}), packColor(200, 100, 50), true);
    image = finish();
    // 130 = 200 × 0.65: the lit face adds 0.2 of the colour over the 0.45 ambient.
    EXPECT_TRUE(colorNear(image.getPixel(32, 32), 130, 65, 33, 2));
}

// The near cube spans z 0.5 to 1.5 and the far one −2.5 to 0.5, so the near one is in front
// wherever they overlap.
TEST_F(RendererGl, DepthWinsOverSubmissionOrder) {
    const Mat4 nearCube = place({0, 0, 1}, {1, 1, 1});
    const Mat4 farCube = place({0, 0, -1}, {3, 3, 3});
    begin();
    renderer.submitMesh(meshes.cube, nearCube, packColor(255, 0, 0), false);
    renderer.submitMesh(meshes.cube, farCube, packColor(0, 255, 0), false);
    sf::Image image = finish();
    EXPECT_TRUE(colorNear(image.getPixel(32, 32), 255, 0, 0, 0));

    begin();
    renderer.submitMesh(meshes.cube, farCube, packColor(0, 255, 0), false);
    renderer.submitMesh(meshes.cube, nearCube, packColor(255, 0, 0), false);
    image = finish();
    EXPECT_TRUE(colorNear(image.getPixel(32, 32), 255, 0, 0, 0));
    // Row 12 lies above the small near cube but inside the larger far one, so the far cube shows
    // there even though it was drawn first.
    EXPECT_TRUE(colorNear(image.getPixel(32, 12), 0, 255, 0, 0));
}

TEST_F(RendererGl, BackFacesAreCulled) {
    const Mat4 disc = place({0, 0, 0}, {2, 1, 2});
    // The small z offset keeps the line of sight from being exactly vertical.
    renderer.setLookAt({0, 5, 0.01f}, {0, 0, 0});
    begin();
    renderer.submitMesh(meshes.disc, disc, packColor(255, 255, 255), false);
    sf::Image image = finish();
    EXPECT_TRUE(colorNear(image.getPixel(32, 32), 255, 255, 255, 0)) << "the disc faces up";

    renderer.setLookAt({0, -5, 0.01f}, {0, 0, 0});
    begin();
    renderer.submitMesh(meshes.disc, disc, packColor(255, 255, 255), false);
    image = finish();
    EXPECT_TRUE(colorNear(image.getPixel(32, 32), 0, 0, 0, 0)) << "its underside is culled";

    // With the camera at the origin inside meshes scaled 8, every face turns its back to the eye
    // and is culled, so the centre and the near corner both stay black.
    renderer.setLookAt({0, 0, 0}, {0, 0, -1});
    begin();
    for (const Mesh* closed : {&meshes.cube, &meshes.sphere, &meshes.cylinder}) {
        renderer.submitMesh(*closed, place({0, 0, 0}, {8, 8, 8}), packColor(255, 255, 255), false);
    }
    image = finish();
    EXPECT_TRUE(colorNear(image.getPixel(32, 32), 0, 0, 0, 0)) << "closed meshes are invisible from inside";
    EXPECT_TRUE(colorNear(image.getPixel(5, 5), 0, 0, 0, 0));
}

TEST_F(RendererGl, TranslucentQuadsBlendFarThenNear) {
    begin();
    // Pitched a quarter turn the disc faces the camera; the near one is submitted first.
    renderer.submitMesh(meshes.disc, place({0, 0, 0}, {1.5f, 1, 1.5f}, 0, kQuarter), packColor(0, 0, 255, 128), false);
    renderer.submitMesh(meshes.disc, place({0, 0, -1}, {1.5f, 1, 1.5f}, 0, kQuarter), packColor(255, 0, 0, 128), false);
    const sf::Image image = finish();
    // Far red at alpha 128 over black gives about 128 red; near blue at alpha 128 over that halves
    // it to 64 and adds 128 blue, the result only when the far quad is drawn first.
    EXPECT_TRUE(colorNear(image.getPixel(32, 32), 64, 0, 128, 2));
}

// The cube of height 1 has its top at y = 0.5, the disc's own height, so the disc lies in the
// top's plane and must still show over it.
TEST_F(RendererGl, TranslucentDiscOnAnOpaqueTopIsVisible) {
    renderer.setLookAt({0, 4, 3}, {0, 0.5f, 0});
    begin();
    renderer.submitMesh(meshes.cube, place({0, 0, 0}, {3, 1, 3}), packColor(0, 0, 200), false);
    renderer.submitMesh(meshes.disc, place({0, 0.5f, 0}, {0.8f, 1, 0.8f}, 0.2f), packColor(255, 255, 255, 128), false);
    const sf::Image image = finish();
    for (int d = -6; d <= 6; ++d) {
        // White at alpha 128 over (0, 0, 200) gives 128, 128 and (255 + 200) / 2 ≈ 227.
        EXPECT_TRUE(colorNear(image.getPixel(unsigned(32 + d), 32), 128, 128, 227, 2)) << "across, " << d;
        // The check along the column is shorter because the disc is seen at a slant from above and
        // in front, so it looks narrower that way.
        if (d >= -4 && d <= 4) {
            EXPECT_TRUE(colorNear(image.getPixel(32, unsigned(32 + d)), 128, 128, 227, 2)) << "along, " << d;
        }
    }
    EXPECT_TRUE(colorNear(image.getPixel(32, 44), 0, 0, 200, 0)) << "the top around the disc stays opaque blue";
}

TEST_F(RendererGl, FogColourBeyondFogEnd) {
    // The cube's front face at distance 4 lies beyond fogEnd 2, so the whole surface takes the fog
    // colour, lit or not.
    renderer.fogColor = packColor(30, 60, 90, 0);
    renderer.fogStart = 1.0f;
    renderer.fogEnd = 2.0f;
    begin();
    renderer.submitMesh(meshes.cube, place({0, 0, 0}, {2, 2, 2}), packColor(255, 255, 255), true);
    const sf::Image image = finish();
    EXPECT_TRUE(colorNear(image.getPixel(32, 32), 30, 60, 90, 1));
}

// Skips begin() to give a viewport over the right half only: x from 32, width 32, full height, so
// GL's bottom-up y origin changes nothing here.
TEST_F(RendererGl, ViewportPlacesASplitView) {
    target->clear(sf::Color::Black);
    ASSERT_TRUE(target->setActive(true));
    renderer.beginScene3D(int(kSize / 2), 0, int(kSize / 2), int(kSize), kFov);
    renderer.submitMesh(meshes.cube, place({0, 0, 0}, {1, 1, 1}), packColor(0, 255, 0), false);
    const sf::Image image = finish();
    // The cube centred in that viewport lands at x = 48; x = 16 lies outside it and keeps the
    // background.
    EXPECT_TRUE(colorNear(image.getPixel(48, 32), 0, 255, 0, 0));
    EXPECT_TRUE(colorNear(image.getPixel(16, 32), 0, 0, 0, 0));
}

// After a 3D pass holding lit, translucent and additive draws, an SFML shape must still blend as
// SFML expects.
TEST_F(RendererGl, SfmlDrawsCorrectlyAfterTheScene) {
    renderer.fogStart = 1.0f;
    renderer.fogEnd = 50.0f;
    begin(sf::Color(0, 0, 0));
    renderer.submitMesh(meshes.cube, place({0, 0, 0}, {2, 2, 2}), packColor(0, 0, 255), false);
    renderer.submitMesh(meshes.sphere, place({0, 0, 1.5f}, {0.5f, 0.5f, 0.5f}), packColor(0, 255, 0, 100), true);
    renderer.addAdditiveLine({-3, -1.2f, 1}, {3, -1.2f, 1}, packColor(255, 0, 0), packColor(255, 0, 0));
    renderer.endScene3D();
    // The scene is copied before the band is drawn so later probes can compare against its exact
    // pixels.
    const sf::Image scene = [&] { target->display(); return target->getTexture().copyToImage(); }();

    // Restores the states SFML relies on after the renderer's raw GL calls.
    target->resetGLStates();
    // The band covers x 4 to 43 and y 4 to 19; yellow at alpha 128 over black gives (128, 128, 0).
    sf::RectangleShape band({40.0f, 16.0f});
    band.setPosition(4.0f, 4.0f);
    band.setFillColor(sf::Color(255, 255, 0, 128));
    target->draw(band);
    target->display();
    const sf::Image image = target->getTexture().copyToImage();

    const sf::Color under = scene.getPixel(30, 18);
    EXPECT_TRUE(colorNear(image.getPixel(6, 6), 128, 128, 0, 1)) << "over the background, top left";
    // Over the cube each channel becomes half the yellow plus half the pixel underneath.
    EXPECT_TRUE(colorNear(image.getPixel(30, 18), 128 + under.r / 2, 128 + under.g / 2, under.b / 2, 2)) << "over the cube";
    EXPECT_TRUE(colorNear(image.getPixel(6, 58), 0, 0, 0, 0)) << "nothing at the bottom left";
    EXPECT_TRUE(colorNear(image.getPixel(46, 12), scene.getPixel(46, 12).r, scene.getPixel(46, 12).g,
                     scene.getPixel(46, 12).b, 0))
        << "nothing right of the band";
}

TEST_F(RendererGl, FullPassLeavesNoErrorAndHandsStateBack) {
    begin();
    // Drains every pending error flag, so the later check sees only errors raised by the pass
    // itself.
    while (glGetError() != GL_NO_ERROR) {
    }
    renderer.submitMesh(meshes.cube, place({-1, 0, 0}, {1, 1, 1}, 0.4f), packColor(200, 10, 10), true);
    renderer.submitMesh(meshes.torus, place({1, 0, 0}, {0.8f, 0.8f, 0.8f}, 0, 0.7f), packColor(10, 200, 10), true);
    renderer.submitMesh(meshes.shapeMesh(ShapeKind::Star, 5), place({0, 1, -1}, {1, 1, 1}), packColor(9, 9, 200), true);
    renderer.submitMesh(meshes.ring, place({0, -1, 0}, {1, 1, 1}, 0, 0.5f), packColor(255, 255, 255, 90), false);
    renderer.submitMesh(meshes.lowSphere, place({0, 0, 2}, {0.3f, 0.3f, 0.3f}), packColor(255, 0, 255, 40), true);
    renderer.addBlendedLine({-2, 1.5f, 0}, {2, 1.5f, 0}, packColor(255, 255, 255, 200), packColor(255, 255, 255, 200));
    renderer.addAdditiveLine({-2, -1.6f, 0}, {2, -1.6f, 0}, packColor(0, 255, 0), packColor(0, 255, 0));
    const sf::Image image = finish();
    ASSERT_TRUE(target->setActive(true));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));

    // After the pass every listed capability must be off, client arrays disabled, depth writes on
    // and the current colour white.
    for (GLenum cap : {GL_FOG, GL_LIGHTING, GL_COLOR_MATERIAL, GL_DEPTH_TEST, GL_CULL_FACE, GL_NORMALIZE,
                       GL_POLYGON_OFFSET_FILL}) {
        EXPECT_FALSE(glIsEnabled(cap)) << cap;
    }
    EXPECT_FALSE(glIsEnabled(GL_NORMAL_ARRAY));
    EXPECT_FALSE(glIsEnabled(GL_COLOR_ARRAY));
    GLboolean depthWrite = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrite);
    EXPECT_EQ(depthWrite, GLboolean(GL_TRUE));
    GLfloat colour[4] = {0, 0, 0, 0};
    glGetFloatv(GL_CURRENT_COLOR, colour);
    for (GLfloat channel : colour) EXPECT_EQ(channel, 1.0f);

    int lineRows = 0;
    // Counts rows in column 12, from y = 40 down, whose green exceeds 100; the additive line at y
    // = −1.6 falls in that lower band.
    for (unsigned y = 40; y < kSize; ++y) lineRows += image.getPixel(12, y).g > 100 ? 1 : 0;
    EXPECT_GE(lineRows, 1) << "the additive line shows beside the figures";
}

}  // namespace
