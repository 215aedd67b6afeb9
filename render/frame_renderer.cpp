/*
 * Draws one whole frame into the render target in a fixed order: sky clear, a 3D pass chosen by
 * the game state, then the 2D interface, then the white flash. The world picked by frameWorld
 * supplies sky, fog and ambient for the 3D pass. Each 3D pass is closed with endScene3D before the
 * next begins or the interface is drawn.
 */
#include "app/zirodarezaduza.h"
#include "content/world_table.h"
#include "render/frame_layout.h"

namespace {

constexpr float kFrameFogStart = 35.0f;
constexpr float kFrameFogEnd = 140.0f;

sf::Color toSfColor(PackedColor c) { return {colorRed(c), colorGreen(c), colorBlue(c), colorAlpha(c)}; }

}  // namespace

void ZiroDarezaduza::drawFrame() {
    if (!renderTarget) return;
    layoutMenuButtons();
    renderTarget->setActive(true);
    const sf::Vector2u size = renderTarget->getSize();
    const int width = int(size.x), height = int(size.y);
    uiView.setViewport(letterboxViewport(size.x, size.y));

    const int world = frameWorld({gameState, stateTime, highlightedChapter(menuButtons, menuSelection), currentChapter,
                                  dialogueChapter, level.world});
    // frameWorld keeps world within 0..9, and the table is indexed directly with it.
    const WorldInfo& row = worldTable()[std::size_t(world)];
    renderTarget->clear(toSfColor(row.skyColor));
    drawSky(row, world);

    renderer.fogColor = row.fogColor;
    renderer.fogStart = kFrameFogStart;
    renderer.fogEnd = kFrameFogEnd;
    renderer.ambient = worldAmbient(world);

    renderTarget->setActive(true);
    switch (gameState) {
    case GameState::SpecialStage:
        drawSpecialStage(size.x, size.y);
        renderer.endScene3D();
        break;
    case GameState::Playing:
    case GameState::Paused:
    case GameState::ChapterClear: {
        const int views = twoPlayerMode ? 2 : 1;
        // Two players get two side-by-side views, each drawn and closed in turn.
        for (int i = 0; i < views; ++i) {
            const PixelRect view = playerViewport(i, twoPlayerMode, width, height);
            drawWorldView(view.left, view.top, view.width, view.height, i);
            renderer.endScene3D();
        }
        // Whichever view was drawn last, player 0 is left current afterwards.
        makePlayerCurrent(0);
        break;
    }
    case GameState::Cutscene:
        drawCutscene3D(size.x, size.y);
        renderer.endScene3D();
        break;
    default:
        drawMenuBackdrop(size.x, size.y, world);
        renderer.endScene3D();
        break;
    }
    // SFML's own GL state is restored after the 3D passes so its 2D drawing works again.
    renderTarget->resetGLStates();
    renderTarget->setView(uiView);

    switch (gameState) {
    case GameState::Playing:
        drawHud();
        drawMatchHud();
        break;
    case GameState::Paused:
        drawHud();
        drawMatchHud();
        // Paused shows the play HUD with the pause screen drawn over it.
        drawScreen();
        break;
    case GameState::SpecialStage: drawSpecialStageHud(); break;
    default: drawScreen(); break;
    }

    // The interface view clips to the letterbox, so the flash is drawn in the target's own pixels
    // to whiten the bars as well.
    const int flash = flashAlpha(flashTimer);
    if (flash > 0) {
        const sf::Vector2f whole{float(width), float(height)};
        // A view matching the target's full pixel size, swapped back to the interface view
        // afterwards.
        renderTarget->setView(sf::View(sf::FloatRect({0.0f, 0.0f}, whole)));
        drawRect({0.0f, 0.0f}, whole, sf::Color(255, 255, 255, sf::Uint8(flash)), sf::Color::Transparent, 0.0f);
        renderTarget->setView(uiView);
    }
}
