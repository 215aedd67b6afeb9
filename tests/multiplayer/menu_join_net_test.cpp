#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "app/zirodarezaduza.h"
#include "tests/support/fake_clipboard.h"
#include "tests/support/menu_driver.h"
#include "tests/support/synthetic_events.h"
#include "tests/support/temp_data_folder.h"

namespace {

using namespace menu_driver;

// Two games on one machine: one hosts through the multiplayer menu, the other finds it
// and joins with the typed invite code.
class MenuJoin : public ::testing::Test {
protected:
    MenuJoin() {
        host.clipboard = &clipboard;
        guest.clipboard = &clipboard;
        host.playerName = "Alice";
        guest.playerName = "Bob";
        guest.playerHero = 5;
    }
    ~MenuJoin() override {
        guest.lobby.leave();
        host.lobby.leave();
    }

    // Frames of both games, wall time passing as it would; false after ~5 s.
    bool runUntil(const std::function<bool()>& condition) {
        for (int tries = 0; tries < 2500; ++tries) {
            frame(host, InputState{}, kFrame);
            frame(guest, InputState{}, kFrame);
            if (condition()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    static const MenuButton* buttonWithId(ZiroDarezaduza& game, int id) {
        game.layoutMenuButtons();
        for (const MenuButton& button : game.menuButtons)
            if (button.id == id) return &button;
        return nullptr;
    }

    TempDataFolder folder;
    FakeClipboard clipboard;
    ZiroDarezaduza host{""};
    ZiroDarezaduza guest{""};
};

TEST_F(MenuJoin, AGuestTypesTheHostsCodeAndJoins) {
    host.goToScreen(GameState::MultiplayerMenu);
    clickButton(host, 2);  // "Host a Local lobby"
    ASSERT_EQ(host.gameState, GameState::Lobby) << host.lobby.error;
    ASSERT_EQ(host.lobby.role, mp::Role::Host);
    const std::string code = host.lobby.inviteCode;
    ASSERT_EQ(code.size(), 13u);
    wait(host, kFrame);  // the host's screen no longer listens for lobbies

    // The guest's home screen hears the host announce itself.
    guest.goToScreen(GameState::MultiplayerMenu);
    ASSERT_TRUE(runUntil([&] { return buttonWithId(guest, 10) != nullptr; }));
    EXPECT_EQ(buttonWithId(guest, 10)->label.rfind("Join Alice's lobby  (", 0), 0u) << buttonWithId(guest, 10)->label;

    clickButton(guest, 4);
    ASSERT_EQ(guest.textEntryMode, 2);
    std::string typed = code;
    for (char& c : typed) c = char(std::tolower(static_cast<unsigned char>(c)));
    for (const char c : typed) guest.handleEvent(synthetic::textEntered(std::uint32_t(c)));
    EXPECT_EQ(guest.codeEntry, code);

    clickButton(guest, 5);  // "Join"
    EXPECT_EQ(guest.textEntryMode, 0);
    EXPECT_EQ(guest.gameState, GameState::Lobby);
    EXPECT_EQ(guest.lobby.role, mp::Role::Client);

    ASSERT_TRUE(runUntil([&] { return guest.lobby.joined && host.lobby.members.size() == 2; }))
        << guest.lobby.status << " / " << guest.lobby.error;
    EXPECT_EQ(guest.gameState, GameState::Lobby);
    EXPECT_EQ(host.gameState, GameState::Lobby);
    EXPECT_EQ(guest.lobby.status, "Joined on your local network.");
    EXPECT_EQ(host.lobby.members[1].name, "Bob");
    EXPECT_EQ(host.lobby.members[1].hero, 5);
    EXPECT_EQ(guest.lobby.inviteCode, code);

    // The guest's lobby screen: hero, code, leave; its hero picker reaches the host.
    guest.layoutMenuButtons();
    std::vector<int> ids;
    for (const MenuButton& button : guest.menuButtons) ids.push_back(button.id);
    EXPECT_EQ(ids, (std::vector<int>{1, 6, 100}));
    clickButton(guest, 1);
    ASSERT_TRUE(runUntil([&] { return host.lobby.members[1].hero == 6; }));

    clickButton(guest, 100);  // "Leave lobby"
    EXPECT_EQ(guest.gameState, GameState::MultiplayerMenu);
    ASSERT_TRUE(runUntil([&] { return host.lobby.members.size() == 1; }));
}

}  // namespace
