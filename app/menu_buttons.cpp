/*
 * Rebuilds the current screen's button list on every call. layoutMenuButtons clears menuButtons,
 * resets menuColumns to 1 and calls one layout function, which appends buttons in 960x540
 * interface units. List order is the keyboard navigation order, and each id is what
 * activateMenuButton receives. Chapter and hero screens set menuColumns so navigateMenu can move
 * in two dimensions. Vertical menus go through stackMenuColumn, which centres them on x 480, and
 * multiplayer screens are built by buildMultiplayerMenu.
 */
#include <algorithm>

#include "app/menu_labels.h"
#include "app/zirodarezaduza.h"
#include "content/hero_table.h"

namespace {

constexpr int kChapterColumns = 10;
constexpr int kHeroColumns = 9;

// Arguments come in a different order from the MenuButton fields. The aggregate takes enabled
// before id.
void push(std::vector<MenuButton>& buttons, std::string label, float x, float y, float w, float h, int id,
          bool enabled = true) {
    buttons.push_back({std::move(label), x, y, w, h, enabled, id});
}

void layoutTitle(ZiroDarezaduza& game) {
    game.stackMenuColumn({{"Play", 0}, {"Multiplayer", 3}, {"Settings", 1}, {"Quit", 2}}, 300.0f, 300.0f, 44.0f,
                         12.0f);
}

void layoutSaves(ZiroDarezaduza& game) {
    // Slots are spaced 62 units apart from y 130. Slot 2 sits at y 254 and ends at 304, just above
    // the No Save button at 316.
    for (int slot = 0; slot < kSaveSlotCount; ++slot)
        push(game.menuButtons, saveSlotLabel(slot, game.saveSlots[slot]), 230.0f, 130.0f + 62.0f * float(slot), 500.0f,
             50.0f, slot);
    push(game.menuButtons, "No Save (every chapter open)", 230.0f, 316.0f, 500.0f, 50.0f, 10);
    push(game.menuButtons, game.eraseMode ? "Cancel erasing" : "Erase a save", 230.0f, 388.0f, 240.0f, 42.0f, 11);
    push(game.menuButtons, "Back", 490.0f, 388.0f, 240.0f, 42.0f, 12);
}

// One chapter past the cleared count, capped at chapterCount. A save with 3 cleared opens chapters
// 0-3, and No Save opens them all.
int openChapterCount(const ZiroDarezaduza& game) {
    const SaveSlot* slot = game.activeSlot();
    return slot ? std::min(slot->chaptersCleared + 1, chapterCount) : chapterCount;
}

void layoutChapters(ZiroDarezaduza& game) {
    game.menuColumns = kChapterColumns;
    const int open = openChapterCount(game);
    // Buttons are appended row by row, but chapter = 2*column+row, so numbers run down each
    // column. Column 3, row 1 is chapter 7, labelled "8". The list index stays row*10+column,
    // which is what grid navigation uses.
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < kChapterColumns; ++column) {
            const int chapter = 2 * column + row;
            push(game.menuButtons, std::to_string(chapter + 1), 70.0f + 84.0f * float(column), 300.0f + 70.0f * float(row),
                 72.0f, 60.0f, chapter, chapter < open);
        }
    }
    push(game.menuButtons, "Back", 70.0f, 456.0f, 200.0f, 44.0f, 100);
}

void layoutHeroSelect(ZiroDarezaduza& game) {
    game.menuColumns = kHeroColumns;
    const std::vector<HeroInfo>& heroes = heroTable();
    // Nine per row: hero 10 lands in column 1, row 1, at x 158, y 392. Locked heroes stay visible
    // but disabled.
    for (int hero = 0; hero < int(heroes.size()); ++hero)
        push(game.menuButtons, heroes[hero].name, 66.0f + 92.0f * float(hero % kHeroColumns),
             330.0f + 62.0f * float(hero / kHeroColumns), 84.0f, 54.0f, hero, game.isHeroUnlocked(hero));
    const bool secondPickNext = game.twoPlayerMode && game.pickingPlayer == 0;
    const int picked = game.pickingPlayer == 1 ? game.player2Hero : game.currentHero;
    // Appended after the grid with ids of 100 and above, in list order Back, Start, Mastery,
    // although on screen Mastery sits between them.
    push(game.menuButtons, "Back", 66.0f, 466.0f, 200.0f, 44.0f, 100);
    // Start is disabled while the hero being picked is locked.
    push(game.menuButtons, secondPickNext ? "Next: Player 2" : "Start!", 694.0f, 466.0f, 200.0f, 44.0f, 101,
         game.isHeroUnlocked(picked));
    push(game.menuButtons, "Mastery", 380.0f, 466.0f, 200.0f, 44.0f, 102);
}

void layoutRegionSelect(ZiroDarezaduza& game) {
    // The Crossroads is id 0 and gate g is id g+1, the same region numbers activateRegionSelect
    // passes to startLevel.
    push(game.menuButtons, "The Crossroads  (start here)", 230.0f, 140.0f, 500.0f, 42.0f, 0);
    const std::vector<RegionGate>& gates = game.regionPreviewLevel.gates;
    const int beaten = game.beatenGuardians();
    const SaveSlot* slot = game.activeSlot();
    for (int gate = 0; gate < int(gates.size()); ++gate)
        push(game.menuButtons, regionGateLabel(gate, gates[gate], beaten), 230.0f, 190.0f + 50.0f * float(gate),
             500.0f, 42.0f, gate + 1, regionGateOpen(gate, game.currentChapter, slot));
    push(game.menuButtons, "Back", 230.0f, 446.0f, 200.0f, 40.0f, 100);
}

void layoutPaused(ZiroDarezaduza& game) {
    if (!game.inMatch) {
        game.stackMenuColumn({{"Resume", 0}, {"Restart region", 1}, {"Settings", 2}, {"Leave chapter", 3}}, 200.0f,
                             300.0f, 44.0f, 12.0f);
        return;
    }
    const bool host = game.lobby.role == mp::Role::Host;
    // In a match the Restart entry is dropped, but ids stay 0, 2 and 3, so activatePaused still
    // matches them.
    game.stackMenuColumn({{"Resume", 0}, {"Settings", 2}, {host ? "End the match for everyone" : "Leave the match", 3}},
                         200.0f, 300.0f, 44.0f, 12.0f);
}

void layoutChapterClear(ZiroDarezaduza& game) {
    const bool last = !(game.currentChapter + 1 < chapterCount);
    game.stackMenuColumn({{last ? "The end" : "Next chapter", 0}, {"Chapter select", 1}}, 400.0f, 300.0f, 44.0f, 12.0f);
}

void layoutSettings(ZiroDarezaduza& game) {
    const Settings& settings = game.settings;
    // Music and sound must stay at positions 0 and 1, because stepVolumeWithKeys changes volume by
    // cursor position. Controls (id 4) is listed before Back (id 3).
    game.stackMenuColumn({{"Music: " + std::to_string(settings.musicVolume) + "%", 0},
                          {"Sound: " + std::to_string(settings.soundVolume) + "%", 1},
                          {std::string("Fullscreen: ") + (settings.fullscreen ? "On" : "Off"), 2},
                          {"Controls", 4},
                          {"Back", 3}},
                         140.0f, 360.0f, 44.0f, 12.0f);
}

void layoutMastery(ZiroDarezaduza& game) {
    // Back is third in the list, matching kMasteryBackPosition.
    push(game.menuButtons, "<", 40.0f, 30.0f, 54.0f, 50.0f, 0);
    push(game.menuButtons, ">", 866.0f, 30.0f, 54.0f, 50.0f, 1);
    push(game.menuButtons, "Back", 380.0f, 476.0f, 200.0f, 44.0f, 100);
}

}  // namespace

// Each entry is height+gap below the last. The title column of width 300 starts at x 330, with
// rows at y 300, 356, 412 and 468.
void ZiroDarezaduza::stackMenuColumn(const std::vector<MenuEntry>& entries, float top, float width, float height,
                                     float gap) {
    for (std::size_t i = 0; i < entries.size(); ++i)
        menuButtons.push_back(
            {entries[i].label, 480.0f - width * 0.5f, top + float(i) * (height + gap), width, height, true, entries[i].id});
}

void ZiroDarezaduza::layoutMenuButtons() {
    menuButtons.clear();
    menuColumns = 1;
    switch (gameState) {
    case GameState::Title: layoutTitle(*this); break;
    case GameState::Saves: layoutSaves(*this); break;
    case GameState::Chapters: layoutChapters(*this); break;
    case GameState::HeroSelect: layoutHeroSelect(*this); break;
    case GameState::RegionSelect: layoutRegionSelect(*this); break;
    case GameState::Paused: layoutPaused(*this); break;
    case GameState::ChapterClear: layoutChapterClear(*this); break;
    case GameState::Settings: layoutSettings(*this); break;
    case GameState::Mastery: layoutMastery(*this); break;
    case GameState::MultiplayerMenu:
    case GameState::Lobby:
    case GameState::MatchResults: buildMultiplayerMenu(); break;
    default: break;
    }
}
