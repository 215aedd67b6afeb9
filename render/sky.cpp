/*
 * Builds the screen-space sky behind the 3D scene: a four-vertex gradient quad and, for dark
 * worlds, seeded small triangles that twinkle and, in the ember world, rise and wrap. drawSky sets
 * a pixel view over the whole target, then draws the gradient, the stars and, while a storm-world
 * flash runs, a translucent tint. Last, it resets SFML's GL states before the 3D pass.
 */
#include "render/sky.h"

#include <cmath>
#include <random>

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/View.hpp>

#include "app/zirodarezaduza.h"
#include "content/world_table.h"
#include "render/frame_layout.h"

namespace {

constexpr int kEmberWorld = 6;
constexpr int kStormWorld = 3;

sf::Color toSfColor(PackedColor c) { return {colorRed(c), colorGreen(c), colorBlue(c), colorAlpha(c)}; }

// Keeps the top 24 bits of a draw and scales by 2^-24, so the result lies in [0, 1) and never
// reaches 1.
float unitDraw(std::mt19937& rng) { return float(rng() >> 8) * (1.0f / 16777216.0f); }

// Wrapped into [0, height), however far the embers have risen.
float wrapHeight(double y, float height) {
    // fmod keeps the sign of y, so a negative remainder is moved up by one height, e.g. y -30 with
    // height 600 gives 570. The last check catches a float that rounds onto height itself.
    double wrapped = std::fmod(y, double(height));
    if (wrapped < 0.0) wrapped += double(height);
    const float result = float(wrapped);
    return result >= 0.0f && result < height ? result : 0.0f;
}

}  // namespace

sf::VertexArray skyGradient(const WorldInfo& row, float width, float height) {
    sf::VertexArray gradient(sf::TriangleStrip, 4);
    const sf::Color top = toSfColor(row.skyTopColor);
    const sf::Color bottom = toSfColor(row.skyColor);
    gradient[0] = sf::Vertex({0.0f, 0.0f}, top);
    gradient[1] = sf::Vertex({width, 0.0f}, top);
    gradient[2] = sf::Vertex({0.0f, height}, bottom);
    gradient[3] = sf::Vertex({width, height}, bottom);
    return gradient;
}

sf::VertexArray skyStars(int world, float width, float height, float animClock) {
    sf::VertexArray stars(sf::Triangles);
    if (!isDarkWorld(world)) return stars;
    const bool embers = world == kEmberWorld;
    stars.resize(3 * kSkyStarCount);
    // The draw order for each star (x, y, size, then rise only for embers) fixes which values it
    // gets, so adding a draw shifts every later star.
    std::mt19937 rng(std::uint32_t(world + 99));
    for (int i = 0; i < kSkyStarCount; ++i) {
        const float x = unitDraw(rng) * width;
        // Stars start in the top 70 % of the target.
        float y = unitDraw(rng) * height * 0.7f;
        const float s = unitDraw(rng) * 2.0f + 1.0f;
        if (embers) {
            const float rise = unitDraw(rng) * 30.0f + 20.0f;
            y = wrapHeight(double(y) - double(rise) * double(animClock), height);
        }
        // Adding the index offsets each star's phase. Alpha spans 60..210 for stars and 60..180
        // for embers.
        const float twinkle = std::sin(2.0f * animClock + float(i)) * 0.5f + 0.5f;
        const sf::Color color = embers ? sf::Color(255, 150, 60, sf::Uint8(int(120.0f * twinkle + 60.0f)))
                                       : sf::Color(255, 255, 255, sf::Uint8(int(150.0f * twinkle + 60.0f)));
        const std::size_t v = std::size_t(3 * i);
        // An upward-pointing triangle 2s wide and 2s tall around (x, y), with s between 1 and 3.
        stars[v] = sf::Vertex({x, y - s}, color);
        stars[v + 1] = sf::Vertex({x + s, y + s}, color);
        stars[v + 2] = sf::Vertex({x - s, y + s}, color);
    }
    return stars;
}

void ZiroDarezaduza::drawSky(const WorldInfo& row, int world) {
    const sf::Vector2u size = renderTarget->getSize();
    const float width = float(size.x), height = float(size.y);
    // A view matching the target's size makes every coordinate here a pixel, whatever view was set
    // before.
    renderTarget->setView(sf::View(sf::FloatRect(0.0f, 0.0f, width, height)));
    renderTarget->draw(skyGradient(row, width, height));
    const sf::VertexArray stars = skyStars(world, width, height, animClock);
    if (stars.getVertexCount() > 0) renderTarget->draw(stars);
    if (world == kStormWorld && flashTimer > 0.0f) {
        sf::RectangleShape tint({width, height});
        tint.setFillColor(sf::Color(200, 210, 255, 60));
        renderTarget->draw(tint);
    }
    renderTarget->resetGLStates();
}
