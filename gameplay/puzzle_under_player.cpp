#include "app/zirodarezaduza.h"
#include "level/platform_motion.h"

namespace {

constexpr float kRoomReach = 0.5f;
constexpr float kBelowRoomTop = 1.0f;
constexpr float kAboveRoomTop = 4.0f;

}  // namespace

int ZiroDarezaduza::puzzleUnderPlayer() const {
    const Vec3& pos = currentPlayer->state.pos;
    for (std::size_t i = 0; i < level.puzzles.size(); ++i) {
        const int room = level.puzzles[i].room;
        if (room < 0 || room >= int(level.platforms.size())) continue;
        const Platform& platform = level.platforms[std::size_t(room)];
        const float top = platform.pos.y;
        if (platformOverlaps(platform, pos, kRoomReach) && pos.y > top - kBelowRoomTop && pos.y < top + kAboveRoomTop)
            return int(i);
    }
    return -1;
}
