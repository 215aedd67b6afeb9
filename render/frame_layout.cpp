/*
 * Layout rules for a frame: which world's colours it shows, how the 960x540 interface fits the
 * target, how two players split it and how strong the white flash is. Inputs are clamped so
 * out-of-range chapters, selections or worlds land on the nearest valid value.
 */
#include "render/frame_layout.h"

#include <algorithm>
#include <cmath>

#include "content/chapter_table.h"

namespace {

constexpr int kWorldCount = 10;
constexpr float kSecondsPerWorld = 7.0f;
constexpr int kLastWorld = 9;

int chapterWorld(int chapter) {
    const std::vector<ChapterInfo>& table = chapterTable();
    return std::clamp(table[std::size_t(std::clamp(chapter, 0, int(table.size()) - 1))].world, 0, kWorldCount - 1);
}

}  // namespace

int highlightedChapter(const std::vector<MenuButton>& buttons, int selection) {
    if (buttons.empty()) return 0;
    const MenuButton& button = buttons[std::size_t(std::clamp(selection, 0, int(buttons.size()) - 1))];
    return std::clamp(button.id, 0, chapterCount - 1);
}

int frameWorld(const FrameWorldInputs& inputs) {
    switch (inputs.state) {
    case GameState::Chapters: return chapterWorld(inputs.highlightedChapter);
    case GameState::HeroSelect:
    case GameState::RegionSelect:
    case GameState::Mastery: return chapterWorld(inputs.currentChapter);
    case GameState::Dialogue: return chapterWorld(inputs.dialogueChapter);
    case GameState::Playing:
    case GameState::Paused:
    case GameState::ChapterClear: return std::clamp(inputs.levelWorld, 0, kWorldCount - 1);
    case GameState::Credits:
    case GameState::TrueEnding:
    case GameState::SpecialStage: return kLastWorld;
    default: break;
    }
    // Menus with no chapter of their own cycle the worlds, seven seconds each: 15 s gives world 2,
    // 75 s wraps to 0.
    const float step = std::max(inputs.stateTime, 0.0f) / kSecondsPerWorld;
    // NaN survives the max above, so this negated test sends NaN and huge times to world 0 before
    // the int cast.
    if (!(step < 2.0e9f)) return 0;
    return int(step) % kWorldCount;
}

bool isDarkWorld(int world) { return world == 3 || world == 6 || world == 8 || world == 9; }

float worldAmbient(int world) { return isDarkWorld(world) ? 0.55f : 0.45f; }

sf::FloatRect letterboxViewport(unsigned width, unsigned height) {
    if (width == 0 || height == 0) return {0.0f, 0.0f, 1.0f, 1.0f};
    const float w = float(width), h = float(height);
    // The smaller ratio fits the whole interface: 1920x1200 gives scale 2, full width and a 0.9
    // height with 0.05 bars above and below.
    const float scale = std::min(w / 960.0f, h / 540.0f);
    const float viewWidth = scale * 960.0f / w;
    const float viewHeight = scale * 540.0f / h;
    return {(1.0f - viewWidth) / 2.0f, (1.0f - viewHeight) / 2.0f, viewWidth, viewHeight};
}

PixelRect playerViewport(int playerIndex, bool twoPlayers, int width, int height) {
    if (!twoPlayers) return {0, 0, width, height};
    const int half = width / 2;
    return {playerIndex == 0 ? 0 : width - half, 0, half, height};
}

int flashAlpha(float flashTimer) {
    if (!(flashTimer > 0.0f)) return 0;
    // Full 160 while at least 0.25 remains, then linear: 0.1 left gives 64.
    return int(std::min(4.0f * flashTimer, 1.0f) * 160.0f);
}
