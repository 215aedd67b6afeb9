/*
 * Names a GameState by indexing a table with its numeric value; values outside 0 to 18 give
 * Unknown, and the table must follow the enum's order.
 */
#include "app/game_state.h"

std::string_view gameStateName(GameState state) {
    static constexpr std::string_view names[kGameStateCount] = {
        "Title",   "Saves",        "Chapters",     "HeroSelect", "Dialogue",       "Playing", "Paused",
        "ChapterClear", "Credits", "Settings",     "TrueEnding", "RegionSelect",   "SpecialStage",
        "Mastery", "ControlsScreen", "Cutscene",   "MultiplayerMenu", "Lobby",     "MatchResults"};
    const int index = static_cast<int>(state);
    if (index < 0 || index >= kGameStateCount) return "Unknown";
    return names[index];
}
