#pragma once

#include <string_view>

// The screen state; it selects the update handler, the 3D scene, the 2D screen and the song.
enum class GameState : int {
    Title = 0,
    Saves = 1,
    Chapters = 2,
    HeroSelect = 3,
    Dialogue = 4,
    Playing = 5,
    Paused = 6,
    ChapterClear = 7,
    Credits = 8,
    Settings = 9,
    TrueEnding = 10,
    RegionSelect = 11,
    SpecialStage = 12,
    Mastery = 13,
    ControlsScreen = 14,
    Cutscene = 15,
    MultiplayerMenu = 16,
    Lobby = 17,
    MatchResults = 18,
};

constexpr int kGameStateCount = 19;

std::string_view gameStateName(GameState state);
