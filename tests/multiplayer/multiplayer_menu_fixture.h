#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/zirodarezaduza.h"
#include "audio/sound_log.h"
#include "tests/support/fake_clipboard.h"
#include "tests/support/temp_data_folder.h"

// A game on one of the multiplayer screens, its sounds recorded and its clipboard a fake.
// Frames run the menu handler alone, so no test here opens a socket.
class MultiplayerMenuFixture : public ::testing::Test {
protected:
    MultiplayerMenuFixture() {
        game.soundLog = &sounds;
        game.clipboard = &clipboard;
        game.playerName = "Ann";
    }

    void show(GameState state) {
        game.goToScreen(state);
        game.stateTime = 1.0f;
        sounds.clear();
    }

    // One frame of the menu handler with this input.
    void menuFrame(const InputState& input) {
        game.input = input;
        game.stateTime += 1.0f / 60.0f;
        game.updateMenus();
    }
    // Highlights the button with this id and presses left (-1) or right (+1) on it.
    void stepPicker(int id, int direction) {
        highlight(id);
        InputState input;
        (direction < 0 ? input.menuLeft : input.menuRight) = true;
        menuFrame(input);
    }
    // The menu's action for a chosen id, with no key held this frame.
    void activate(int id) {
        game.input = InputState{};
        game.activateMultiplayerItem(id);
    }
    // Confirms the button with this id, once the screen's confirm guard has passed.
    void choose(int id) {
        highlight(id);
        game.stateTime = std::max(game.stateTime, 1.0f);
        InputState input;
        input.menuConfirm = true;
        menuFrame(input);
    }
    void highlight(int id) {
        game.layoutMenuButtons();
        for (std::size_t i = 0; i < game.menuButtons.size(); ++i)
            if (game.menuButtons[i].id == id) game.menuSelection = int(i);
        ASSERT_EQ(buttonAt(game.menuSelection).id, id) << "no button " << id;
    }

    std::vector<int> ids() {
        game.layoutMenuButtons();
        std::vector<int> list;
        for (const MenuButton& button : game.menuButtons) list.push_back(button.id);
        return list;
    }
    const MenuButton* button(int id) {
        game.layoutMenuButtons();
        for (const MenuButton& b : game.menuButtons)
            if (b.id == id) return &b;
        return nullptr;
    }
    const MenuButton& buttonAt(int index) const { return game.menuButtons.at(std::size_t(index)); }

    // The host of a LAN lobby as the lobby would hold it, without sockets.
    void hostWithoutSockets(MatchMode mode) {
        mp::Lobby& lobby = game.lobby;
        lobby.role = mp::Role::Host;
        lobby.joined = true;
        lobby.mode = mode;
        lobby.inviteCode = "VRIX-ABC-DEFG";
        mp::Member host;
        host.name = "Ann";
        lobby.members = {host};
    }
    void addPerson(int id, const std::string& name) {
        mp::Member person;
        person.id = id;
        person.name = name;
        game.lobby.members.push_back(person);
    }

    TempDataFolder folder;
    SoundLog sounds;
    FakeClipboard clipboard;
    ZiroDarezaduza game{""};
};
