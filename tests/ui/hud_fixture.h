#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/zirodarezaduza.h"
#include "tests/support/draw_log_expect.h"
#include "tests/support/temp_data_folder.h"

// The HUD of chapter 1's real level as the 2D kit is asked to draw it, without a display.
// The chapter is started in a No Save game with one player at the Crossroads; the opening's
// title card, world tip and controls hint are over (chapter clock at 30 s) and no banner runs.
class HudFixture : public ::testing::Test {
protected:
    HudFixture() {
        game.currentSlot = -1;
        game.currentHero = 0;
        game.startLevel(0, 0);
        game.chapterClock = 30.0f;
        game.regionBannerTimer = 0.0f;
        game.drawLog = &log;
    }

    void draw() {
        log.clear();
        game.drawHud();
    }

    PlayerState& hero(int player = 0) { return game.players[std::size_t(player)].state; }

    void useHero(int player, int heroIndex) {
        game.players[std::size_t(player)].hero = heroIndex;
        if (player == 0) game.currentHero = heroIndex;
    }

    void twoPlayers() { game.twoPlayerMode = true; }

    int textCount(const std::string& text) const { return draw_log_expect::textsEqual(log, text); }
    bool shows(const std::string& text) const { return log.findText(text) != nullptr; }

    // Every logged text whose first characters are these.
    std::vector<DrawnItem> textsStartingWith(const std::string& prefix) const {
        std::vector<DrawnItem> found;
        for (const DrawnItem& item : log.items)
            if (item.kind == DrawnItem::Kind::Text && item.text.rfind(prefix, 0) == 0) found.push_back(item);
        return found;
    }

    // The one rectangle at this place, or a failure.
    DrawnItem rectAt(sf::Vector2f position) const {
        const std::vector<DrawnItem> found = draw_log_expect::rectsAt(log, position);
        EXPECT_EQ(found.size(), 1u) << "rectangles at (" << position.x << ", " << position.y << ")";
        return found.empty() ? DrawnItem{} : found.front();
    }

    // The one rectangle at this place, with this size, fill and outline.
    void expectRect(sf::Vector2f position, sf::Vector2f size, sf::Color fill, sf::Color outline = sf::Color(0, 0, 0, 0),
                    float outlineThickness = 0.0f) const {
        const DrawnItem rect = rectAt(position);
        EXPECT_EQ(rect.size, size) << "at (" << position.x << ", " << position.y << ")";
        EXPECT_EQ(rect.fill, fill) << "at (" << position.x << ", " << position.y << ")";
        EXPECT_EQ(rect.outline, outline) << "at (" << position.x << ", " << position.y << ")";
        EXPECT_EQ(rect.outlineThickness, outlineThickness) << "at (" << position.x << ", " << position.y << ")";
    }

    // Every logged item of this kind, in drawing order.
    std::vector<DrawnItem> itemsOf(DrawnItem::Kind kind) const {
        std::vector<DrawnItem> found;
        for (const DrawnItem& item : log.items)
            if (item.kind == kind) found.push_back(item);
        return found;
    }

    TempDataFolder folder;
    ZiroDarezaduza game{""};
    DrawLog log;
};
