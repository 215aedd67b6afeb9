/*
 * Builds the 3D picture of the cutscene from cutsceneClock. drawCutscene3D paints a flat backdrop
 * first, then sets camera and fog, starts the 3D scene and adds streaks. Before the cut it adds
 * the eye, then the heroes in every case, and after the cut the shrinking rings. cutsceneHeroPose
 * and cutsceneHash are pure functions of their arguments, so positions come from the clock and
 * fixed hashes rather than stored state. animClock adds only idle motion such as bobbing,
 * twinkling and ring roll.
 */
#include <algorithm>
#include <cmath>

#include <SFML/Graphics/CircleShape.hpp>
#include <SFML/Graphics/VertexArray.hpp>
#include <SFML/Graphics/View.hpp>

#include "app/zirodarezaduza.h"
#include "content/hero_table.h"
#include "ui/cutscene.h"

using ease::clamp01;
using ease::lerp;
using ease::smoothstep;

namespace {

constexpr int kGlowCount = 9;
constexpr int kStarCount = 220;
constexpr int kStreakCount = 170;
constexpr int kFormationSize = 9;
constexpr int kRingCount = 4;

// Alternates colours by parity of k: cool blues and purples before the cut, warm tones after it.
// The low alphas (18–24) let overlapping glows build up softly.
sf::Color glowColor(int k, bool afterCut) {
    const bool odd = k % 2 == 1;
    if (afterCut) return odd ? sf::Color(255, 150, 90, 24) : sf::Color(220, 90, 200, 20);
    return odd ? sf::Color(110, 60, 200, 22) : sf::Color(40, 90, 210, 18);
}

}  // namespace

// Places hero i in rows of three, centred on column 1 with 2.4 spacing, and shifts odd rows right
// by 1.2. For example, i = 4 gives row 1, column 1, x0 = 1.2 and z0 = zBase − 1.8. Two timed
// phases then override the resting position, and only they set yaw and scale.
HeroPose cutsceneHeroPose(int i, float t, float animClock) {
    const int row = i / 3, column = i % 3;
    const float zBase = cutsceneZBase(t);
    const float x0 = float(column - 1) * 2.4f + (row % 2 == 1 ? 1.2f : 0.0f);
    // Each hero bobs ±0.4 with its own phase of i.
    const float y0 = std::sin(2.0f * animClock + float(i)) * 0.4f + float(row - 1) * 1.6f;
    const float z0 = zBase - 1.8f * float(row);

    HeroPose pose;
    pose.hero = i;
    pose.position = {x0, y0, z0};
    if (t > 18.6f && t < kCutsceneCut) {
        // Into the eye: later heroes start a little earlier.
        const float q = smoothstep(clamp01((t - 18.6f + 0.04f * float(i)) / (20.4f - 18.6f)));
        const float angle = std::atan2(y0, x0) + 9.0f * q;
        // The spiral turns 9 rad while the radius shrinks to 0.3 and the hero moves toward the eye
        // centre, dropping to 0.15 scale.
        const float radius = std::sqrt(x0 * x0 + y0 * y0) * (1.0f - q) + 0.3f;
        pose.position = {std::cos(angle) * radius, std::sin(angle) * radius, lerp(zBase, kCutsceneEyeCentre.z, q)};
        pose.yaw = 12.0f * q;
        pose.scale = 1.0f - 0.85f * q;
    } else if (t >= kCutsceneCut) {
        // Out of the eye on the far side, one after the other.
        const float q = smoothstep(clamp01((t - 0.08f * float(i) - 20.6f) / (23.5f - 20.6f)));
        // Heroes emerge from the origin at z 72 and spread to 1.4 × x and 1.2 × y of their
        // formation spot, with row depth kept. Each starts 0.08 s after the previous one, and
        // their yaw settles at kPi.
        pose.position = {lerp(0.0f, 1.4f * x0, q), lerp(0.0f, 1.2f * y0, q), lerp(72.0f, 56.0f - 1.8f * float(row), q)};
        pose.yaw = (1.0f - q) * 10.0f + kPi;
        pose.scale = 0.2f + 0.8f * q;
    }
    pose.spin = t > 18.6f && t < 21.0f ? 10.0f * t : 0.0f;
    pose.clock = animClock + float(i);
    pose.gliding = true;
    return pose;
}

// Returns the fractional part of a scaled sine, so the same n gives the same value every frame.
// Callers offset n (for example k, k+5, k+40) to get a separate value for each property.
float cutsceneHash(int n) {
    const float x = std::sin(float(n) * 127.1f + 311.7f) * 43758.547f;
    return x - std::floor(x);
}

void ZiroDarezaduza::drawCutsceneBackdrop(unsigned width, unsigned height) {
    if (!renderTarget) return;
    const float w = float(width), h = float(height), t = cutsceneClock;
    const bool afterCut = t > kCutsceneCut;
    // A pixel view, so coordinates here are window pixels.
    renderTarget->setView(sf::View(sf::FloatRect(0.0f, 0.0f, w, h)));

    sf::VertexArray sky(sf::TriangleStrip, 4);
    const sf::Color top = afterCut ? sf::Color(30, 8, 40) : sf::Color(3, 4, 16);
    const sf::Color bottom = afterCut ? sf::Color(110, 40, 60) : sf::Color(14, 10, 40);
    sky[0] = sf::Vertex({0.0f, 0.0f}, top);
    sky[1] = sf::Vertex({w, 0.0f}, top);
    sky[2] = sf::Vertex({0.0f, h}, bottom);
    sky[3] = sf::Vertex({w, h}, bottom);
    renderTarget->draw(sky);

    // The glows drift left until 16 s and jump back under the first flash.
    const float drift = t < 16.0f ? 6.0f * t : 0.0f;
    sf::CircleShape glow(1.0f, 40);
    for (int k = 0; k < kGlowCount; ++k) {
        // Radii run from 0.18 to 0.40 of the width.
        const float r = (cutsceneHash(k + 5) * 0.22f + 0.18f) * w;
        glow.setRadius(r);
        glow.setOrigin(r, r);
        // fmod wraps each glow across a band 1.4 widths wide, starting 0.2 widths off the left
        // edge. Glows move at 1, 2 or 3 times drift depending on k % 3.
        const float x = std::fmod(cutsceneHash(k) * 1.4f * w - float(k % 3 + 1) * drift, 1.4f * w) - 0.2f * w;
        glow.setPosition(x, cutsceneHash(k + 40) * h);
        glow.setFillColor(glowColor(k, afterCut));
        renderTarget->draw(glow);
    }

    sf::VertexArray stars(sf::Triangles, std::size_t(3 * kStarCount));
    for (int i = 0; i < kStarCount; ++i) {
        const float x = cutsceneHash(3 * i) * w, y = cutsceneHash(3 * i + 1) * h;
        const float z = cutsceneHash(3 * i + 2) * 1.6f + 0.7f;
        // Alpha swings between 104 and 230; the clamp only guards the byte cast.
        const int alpha = int((std::sin(2.0f * animClock + float(i)) * 0.45f + 0.55f) * 140.0f + 90.0f);
        const sf::Color color(255, 255, 255, sf::Uint8(std::clamp(alpha, 0, 255)));
        const std::size_t v = std::size_t(3 * i);
        // Each star is a small triangle whose half-size z runs from 0.7 to 2.3 px.
        stars[v] = sf::Vertex({x, y - z}, color);
        stars[v + 1] = sf::Vertex({x + z, y + z}, color);
        stars[v + 2] = sf::Vertex({x - z, y + z}, color);
    }
    renderTarget->draw(stars);
    // Follows the SFML drawing so that the 3D renderer's own GL work starts from default states.
    renderTarget->resetGLStates();
}

void ZiroDarezaduza::drawCutscene3D(unsigned width, unsigned height) {
    drawCutsceneBackdrop(width, height);
    const float t = cutsceneClock;

    const CutsceneView view = cutsceneCamera(t);
    cameraEye = view.eye;
    renderer.setLookAt(view.eye, view.target);
    renderer.fogColor = packColor(4, 6, 20, 255);
    renderer.fogStart = 150.0f;
    renderer.fogEnd = 255.0f;
    renderer.ambient = 0.6f;
    renderer.beginScene3D(0, 0, int(width), int(height), 1.0f);

    // Star streaks rushing past, in a band that keeps its place around the camera.
    const float e = std::exp(-t / 6.0f);
    const float travel = (1.0f - e) * 420.0f;
    const float length = std::clamp(15.4f * e, 0.15f, 14.0f);
    for (int i = 0; i < kStreakCount; ++i) {
        const float a = cutsceneHash(i) * kTwoPi;
        const float radius = cutsceneHash(i + 300) * 40.0f + 9.0f;
        // Wraps streaks into a 240-deep band starting 10 units behind the camera. The +2400 keeps
        // fmod's argument positive while travel stays under 420.
        const float z = std::fmod(cutsceneHash(i + 600) * 240.0f - travel + 2400.0f, 240.0f) + view.eye.z - 10.0f;
        const Vec3 head{std::cos(a) * radius, std::sin(a) * radius * 0.7f, z};
        // Additive line from a bright head to a fully transparent tail.
        renderer.addAdditiveLine(head, head - Vec3{0.0f, 0.0f, length}, packColor(220, 235, 255, 230),
                                 packColor(120, 160, 255, 0));
    }

    if (t < kCutsceneCut) {
        // g ramps from 5.5 s to 9 s and feeds the eye twice; the other two ramps run 14.8–16.4 s
        // and 17.8–20.0 s.
        const float g = smoothstep(clamp01((t - 5.5f) / 3.5f));
        drawCutsceneEye(kCutsceneEyeCentre, 0.6f + 0.4f * g, smoothstep(clamp01((t - 14.8f) / (16.4f - 14.8f))),
                        smoothstep(clamp01((t - 17.8f) / (20.0f - 17.8f))), g);
    }

    // No more than nine heroes, and never more than the table holds.
    const int heroes = std::min(int(heroTable().size()), kFormationSize);
    for (int i = 0; i < heroes; ++i) painter.drawHero(cutsceneHeroPose(i, t, animClock));

    if (t >= kCutsceneCut) {
        // Rings shrink and fade together from 21 s to 24 s. Their sizes are 4, 5.5, 7 and 8.5
        // times shrink, and they roll in alternating directions at z 74.
        const float shrink = 1.0f - smoothstep(clamp01((t - 21.0f) / 3.0f));
        const PackedColor color = packColor(255, 210, 160, std::uint8_t(int(200.0f * shrink)));
        for (int i = 0; i < kRingCount; ++i) {
            const float size = (1.5f * float(i) + 4.0f) * shrink;
            const float roll = (i % 2 == 1 ? 2.0f : -2.0f) * animClock;
            renderer.submitMesh(meshSet.thinRing, modelMatrix({0.0f, 0.0f, 74.0f}, {size, shrink, size}, 0.0f, -kHalfPi, roll),
                                color, false);
        }
    }
}
