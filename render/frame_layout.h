#pragma once

#include <vector>

#include <SFML/Graphics/Rect.hpp>

#include "app/game_state.h"
#include "app/menu_button.h"

// A pixel rectangle of the render target: left, top, width, height.
struct PixelRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    bool operator==(const PixelRect&) const = default;
};

// What decides the world whose colours a frame uses.
struct FrameWorldInputs {
    GameState state = GameState::Title;
    float stateTime = 0.0f;
    int highlightedChapter = 0;
    int currentChapter = 0;
    int dialogueChapter = 0;
    int levelWorld = 0;
};

// The chapter of the highlighted button on the chapter list (its id, 0..19; Back counts as 19).
int highlightedChapter(const std::vector<MenuButton>& buttons, int selection);
// The world 0..9 of the frame's sky, fog and backdrop.
int frameWorld(const FrameWorldInputs& inputs);
bool isDarkWorld(int world);
float worldAmbient(int world);

// The 960x540 interface letterboxed into a target, as fractions of the target.
sf::FloatRect letterboxViewport(unsigned width, unsigned height);
// The 3D view of one local player; two players split the target side by side.
PixelRect playerViewport(int playerIndex, bool twoPlayers, int width, int height);
// The white flash over the whole frame: fades out over its last quarter second from 160.
int flashAlpha(float flashTimer);
