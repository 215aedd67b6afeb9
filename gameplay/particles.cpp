/*
 * Spawns short-lived spray particles and moves them each frame. spawnBurst appends particles at a
 * point, and each one draws its direction, speed and lifetime from gameRng. updateParticles ages
 * and moves them all under optional gravity. It then packs the live ones to the front of the
 * vector and trims the oldest when the pool grows past its cap.
 */
#include <cmath>

#include "app/zirodarezaduza.h"
#include "level/random.h"

namespace {

constexpr float kParticleGravity = 14.0f;
constexpr std::size_t kParticleLimit = 600;
constexpr float kUpwardBias = 0.6f;

}  // namespace

// Directions come from gameRng, five draws per particle in a fixed order; the
// upward bias makes bursts spray mostly up.
void ZiroDarezaduza::spawnBurst(const Vec3& point, PackedColor color, int count, float speed, float size,
                                bool gravity) {
    for (int i = 0; i < count; ++i) {
        const float r1 = randomFloat(gameRng, 0.0f, 1.0f);
        const float r2 = randomFloat(gameRng, 0.0f, 1.0f);
        const float r3 = randomFloat(gameRng, 0.0f, 1.0f);
        const float r4 = randomFloat(gameRng, 0.0f, 1.0f);
        const float r5 = randomFloat(gameRng, 0.0f, 1.0f);
        // r3, r2 and r1 feed x, y and z. The +0.6 moves y from -1..1 to -0.4..1.6, so most raw
        // directions point upward before they are normalised.
        const Vec3 raw{2.0f * r3 - 1.0f, 2.0f * r2 - 1.0f + kUpwardBias, 2.0f * r1 - 1.0f};
        const float length = lengthVec3(raw);
        // An almost zero raw vector gives a zero direction, so that particle stays on the spot.
        const Vec3 direction = length > 1e-6f ? raw * (1.0f / length) : Vec3{};
        Particle particle;
        particle.pos = point;
        // The speed factor runs from 0.5 to 1.0: r4 = 0.5 gives 0.5 × speed and r4 = 0 gives the
        // full speed.
        particle.vel = direction * ((0.5f + 0.5f * std::fabs(2.0f * r4 - 1.0f)) * speed);
        // The life runs from 0.5 to 0.9 seconds, and maxLife keeps the starting value.
        particle.life = 0.5f + 0.4f * std::fabs(2.0f * r5 - 1.0f);
        particle.maxLife = particle.life;
        particle.size = size;
        particle.color = color;
        particle.gravity = gravity;
        particles.push_back(particle);
    }
}

void ZiroDarezaduza::updateParticles(float dt) {
    std::size_t kept = 0;
    for (Particle& particle : particles) {
        particle.life -= dt;
        if (particle.gravity) particle.vel.y -= kParticleGravity * dt;
        particle.pos += particle.vel * dt;
        // Live particles are copied down in order over the dead ones, so their relative order
        // survives compaction.
        if (particle.life > 0.0f) particles[kept++] = particle;
    }
    particles.resize(kept);
    // Particles at the front are the oldest spawned, so the excess over 600 is taken from there.
    if (particles.size() > kParticleLimit)
        particles.erase(particles.begin(), particles.begin() + std::ptrdiff_t(particles.size() - kParticleLimit));
}
