/*
 * Draws the pieces of a room puzzle each frame from its Puzzle record. drawPuzzle finds the room
 * platform and wraps it in a RoomPainter with the renderer, the mesh set and the animation clock.
 * It then draws the reset spot, if there is one, and dispatches on the puzzle kind. Room-space
 * points go through platformFramePoint, so the pieces follow the room platform's frame.
 */
#include <array>
#include <cmath>

#include "app/zirodarezaduza.h"
#include "content/world_table.h"
#include "level/platform_motion.h"

namespace {

constexpr std::array<PackedColor, 5> kCrystalColors = {packColor(255, 80, 90), packColor(255, 220, 60),
                                                       packColor(90, 240, 120), packColor(80, 210, 255),
                                                       packColor(200, 110, 255)};
constexpr std::array<PackedColor, 3> kFragmentColors = {packColor(255, 120, 120), packColor(120, 220, 255),
                                                        packColor(255, 230, 110)};
constexpr PackedColor kWhite = packColor(255, 255, 255);
constexpr PackedColor kBlack = packColor(0, 0, 0);
constexpr PackedColor kSolvedGreen = packColor(90, 255, 140);

// Tune timing: note k of the order glows from 0.6 + 0.8k for 0.55 of showClock, so the third note
// (k = 2) shows from 2.2 until 2.75.
constexpr float kNoteSpacing = 0.8f;
constexpr float kFirstNote = 0.6f;
constexpr float kNoteGlow = 0.55f;
// The spikes are spaced pi/4 apart, so eight of them close the circle.
constexpr int kBrawlSpikes = 8;
constexpr float kBrawlSpikeRadius = 6.6f;

// One room's pieces: room-space points placed by the room platform's frame.
struct RoomPainter {
    Renderer3D& renderer;
    const MeshSet& meshes;
    const Platform& room;
    float clock;

    float top() const { return room.pos.y; }
    // Keeps the point's x and z and replaces its y with height before mapping it through the room.
    Vec3 at(const Vec3& local, float height) const {
        return platformFramePoint(room, {local.x, height, local.z});
    }
    void part(const Mesh& mesh, const Vec3& position, const Vec3& scale, float yaw, float pitch, PackedColor color,
              bool lit) const {
        renderer.submitMesh(mesh, modelMatrix(position, scale, yaw, pitch, 0.0f), color, lit);
    }
};

// True while crystal `crystal` shows: solved, just touched, or its note of the tune plays.
bool crystalGlows(const Puzzle& puzzle, int crystal) {
    if (puzzle.solved || (puzzle.flashPiece == crystal && puzzle.flashTimer > 0.0f)) return true;
    // A negative showClock means no tune is playing.
    if (puzzle.showClock < 0.0f) return false;
    for (std::size_t k = 0; k < puzzle.order.size(); ++k) {
        const float note = kNoteSpacing * float(k) + kFirstNote;
        if (puzzle.order[k] == crystal && puzzle.showClock >= note && puzzle.showClock < note + kNoteGlow) return true;
    }
    return false;
}

void drawResetSpot(const RoomPainter& p, const Puzzle& puzzle, PackedColor accent) {
    p.part(p.meshes.cube, p.at(puzzle.resetSpot, 0.45f), {0.9f, 0.9f, 0.9f}, p.room.yaw + 0.4f, 0.0f,
           packColor(130, 130, 140), true);
    p.part(p.meshes.thinRing, p.at(puzzle.resetSpot, 0.04f), {1.3f, 1.0f, 1.3f}, p.clock, 0.0f, fadeColor(accent, 0.7f),
           false);
}

void drawSwitches(const RoomPainter& p, const Level& level, const Puzzle& puzzle) {
    for (std::size_t i = 0; i < puzzle.points.size(); ++i) {
        // Plate i rides on the pillar platform pieces[i]: lift is that pillar's top above the
        // room's top. A missing index or platform leaves the plate on the floor.
        const Platform* pillar = i < puzzle.pieces.size() ? platformAtIndex(level, puzzle.pieces[i]) : nullptr;
        const float lift = pillar ? pillar->pos.y - p.top() : 0.0f;
        const Vec3& plate = puzzle.points[i];
        p.part(p.meshes.cylinder, p.at(plate, lift + 0.04f), {0.8f, 0.08f, 0.8f}, 0.0f, 0.0f, packColor(60, 60, 70),
               true);
        // A pressed or solved plate is a flat green disc drawn unlit; otherwise a raised red
        // button 0.24 tall stands on it. A state list shorter than points counts as unpressed.
        const bool pressed = puzzle.solved || (i < puzzle.state.size() && puzzle.state[i]);
        if (pressed)
            p.part(p.meshes.cylinder, p.at(plate, lift + 0.09f), {0.6f, 0.06f, 0.6f}, 0.0f, 0.0f, kSolvedGreen, false);
        else
            p.part(p.meshes.cylinder, p.at(plate, lift + 0.18f), {0.6f, 0.24f, 0.6f}, 0.0f, 0.0f,
                   packColor(230, 60, 60), true);
    }
}

void drawCrystals(const RoomPainter& p, const Puzzle& puzzle) {
    for (std::size_t i = 0; i < puzzle.points.size(); ++i) {
        const Vec3& crystal = puzzle.points[i];
        p.part(p.meshes.cylinder, p.at(crystal, 0.2f), {0.6f, 0.4f, 0.6f}, 0.0f, 0.0f, packColor(90, 90, 100), true);
        // The colours repeat every five crystals.
        const PackedColor color = kCrystalColors[i % kCrystalColors.size()];
        const Vec3 gem = p.at(crystal, 1.3f);
        // A glowing gem is pale, unlit, spinning and haloed; a dark gem is still, lit and darkened
        // by 45 %.
        if (crystalGlows(puzzle, int(i))) {
            p.part(p.meshes.octahedron, gem, {0.5f, 1.0f, 0.5f}, 2.0f * p.clock, 0.0f, lerpColor(color, kWhite, 0.4f),
                   false);
            p.part(p.meshes.sphere, gem, {1.1f, 1.4f, 1.1f}, 0.0f, 0.0f, fadeColor(color, 0.3f), false);
        } else {
            p.part(p.meshes.octahedron, gem, {0.45f, 0.95f, 0.45f}, 0.3f, 0.0f, lerpColor(color, kBlack, 0.45f), true);
        }
    }
}

void drawCrateGoal(const RoomPainter& p, const Puzzle& puzzle) {
    // The alpha runs from 0.3 to 0.9 of 255, about 76 to 229; once the puzzle is solved the goal
    // turns steady green.
    const PackedColor pulse =
        packColor(255, 200, 60, std::uint8_t((0.6f + 0.3f * std::sin(4.0f * p.clock)) * 255.0f));
    p.part(p.meshes.cube, p.at(puzzle.goal, 0.03f), {1.9f, 0.05f, 1.9f}, p.room.yaw, 0.0f,
           puzzle.solved ? kSolvedGreen : pulse, false);
}

void drawLightTiles(const RoomPainter& p, const Puzzle& puzzle) {
    for (std::size_t i = 0; i < puzzle.points.size(); ++i) {
        // Lit tiles are gold and drawn unlit so they stay bright; dark tiles take the scene
        // lighting. A missing state entry counts as dark.
        const bool lit = i < puzzle.state.size() && puzzle.state[i];
        p.part(p.meshes.cube, p.at(puzzle.points[i], 0.05f), {2.4f, 0.1f, 2.4f}, p.room.yaw, 0.0f,
               lit ? packColor(255, 215, 80) : packColor(45, 45, 65), !lit);
    }
}

void drawBrawlRing(const RoomPainter& p, const Puzzle& puzzle, PackedColor accent) {
    const bool fighting = puzzle.brawlStarted && !puzzle.solved;
    // While a brawl runs, the ring and spikes turn red and the ring's alpha pulses between 70 and
    // 230.
    const PackedColor ring = fighting
                                 ? packColor(255, 70, 70, std::uint8_t(int(150.0f + 80.0f * std::sin(6.0f * p.clock))))
                                 : fadeColor(accent, 0.5f);
    p.part(p.meshes.thinRing, p.at({}, 0.05f), {7.2f, 1.0f, 7.2f}, 0.3f * p.clock, 0.0f, ring, false);
    for (int i = 0; i < kBrawlSpikes; ++i) {
        const float a = float(i) * kPi / 4.0f;
        const Vec3 spike{kBrawlSpikeRadius * std::cos(a), 0.0f, kBrawlSpikeRadius * std::sin(a)};
        p.part(p.meshes.cone, p.at(spike, 0.6f), {0.35f, 1.2f, 0.35f}, 0.0f, 0.0f,
               fighting ? packColor(200, 40, 50) : packColor(120, 120, 130), true);
    }
}

void drawWordFragments(const RoomPainter& p, const Puzzle& puzzle) {
    for (std::size_t i = 0; i < puzzle.fragments.size(); ++i) {
        const PackedColor color = kFragmentColors[i % kFragmentColors.size()];
        // Pedestals line up 1.4 apart along the room's x axis, centred on the second fragment: x
        // is -1.4, 0 and 1.4 for three fragments.
        const Vec3 pedestal{(float(i) - 1.0f) * 1.4f, 0.0f, 0.0f};
        p.part(p.meshes.cylinder, p.at(pedestal, 0.4f), {0.45f, 0.8f, 0.45f}, 0.0f, 0.0f, packColor(120, 120, 135),
               true);
        // A found fragment shows as a small spinning gem on its pedestal.
        if (i < puzzle.found.size() && puzzle.found[i]) {
            p.part(p.meshes.octahedron, p.at(pedestal, 1.3f), {0.3f, 0.45f, 0.3f}, 2.0f * p.clock, 0.0f, color, false);
            continue;
        }
        // Unfound fragments are drawn at their stored positions directly, not through the room
        // frame. Each bobs with its own phase and carries a faint column 12 tall as a marker.
        const Vec3& fragment = puzzle.fragments[i];
        const Vec3 bob = fragment + Vec3{0.0f, 0.15f * std::sin(2.0f * p.clock + float(i)), 0.0f};
        p.part(p.meshes.octahedron, bob, {0.35f, 0.55f, 0.35f}, 2.0f * p.clock, 0.0f, color, false);
        p.part(p.meshes.torus, bob, {0.7f, 0.7f, 0.7f}, p.clock, 1.2f, fadeColor(color, 0.7f), false);
        p.part(p.meshes.cylinder, fragment + Vec3{0.0f, 6.0f, 0.0f}, {0.08f, 12.0f, 0.08f}, 0.0f, 0.0f,
               fadeColor(color, 0.25f), false);
    }
}

}  // namespace

// A room's own pieces: plates, crystals, the crate's goal, tiles, the brawl ring or the
// word fragments, and the reset spot where there is one. The room and the crate are
// platforms and are drawn with the others.
void ZiroDarezaduza::drawPuzzle(const Puzzle& puzzle) {
    // A puzzle whose room index names no platform draws nothing.
    const Platform* room = platformAtIndex(level, puzzle.room);
    if (!room) return;
    const RoomPainter p{renderer, meshSet, *room, animClock};
    const PackedColor accent = worldInfo(level.world).accentColor;
    if (puzzle.hasResetSpot) drawResetSpot(p, puzzle, accent);

    switch (puzzle.kind) {
    case PuzzleSwitches: drawSwitches(p, level, puzzle); break;
    case PuzzleCrystalOrder: drawCrystals(p, puzzle); break;
    case PuzzleCrateShove: drawCrateGoal(p, puzzle); break;
    case PuzzleLightTiles: drawLightTiles(p, puzzle); break;
    case PuzzleBrawl: drawBrawlRing(p, puzzle, accent); break;
    case PuzzleWordHunt: drawWordFragments(p, puzzle); break;
    default: break;
    }
}
