/*
 * Checks the game against the real system clipboard. One test copies a host's invitation from the
 * lobby screen, then pastes it back into the join-code field through the same clipboard the game
 * holds. The other checks that, with no display to talk to, the clipboard reads as empty and the
 * process keeps running. Both tests call into the same shared object, which `systemClipboard()`
 * returns.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "app/zirodarezaduza.h"
#include "multiplayer/invite_code.h"
#include "platform/clipboard.h"
#include "tests/render/gl_test_display.h"
#include "tests/support/environment.h"
#include "tests/support/temp_data_folder.h"

namespace {

// Copy code on the lobby screen, then Ctrl+V into the code box, through the system clipboard.
TEST(SystemClipboard, TheInvitationRoundTripsThroughX) {
    // Skipped where no X display is available.
    if (!glTestDisplayReady()) GTEST_SKIP() << "needs an X display";
    TempDataFolder folder;
    ZiroDarezaduza game{""};
    // The game must be wired to the shared system clipboard, not a private one.
    ASSERT_EQ(game.clipboard, &systemClipboard());
    const std::string code = mp::makeInviteCode(0x0A000005u, 1, false);
    game.lobby.role = mp::Role::Host;
    game.lobby.joined = true;
    game.lobby.inviteCode = code;
    game.goToScreen(GameState::Lobby);
    game.layoutMenuButtons();
    game.activateMultiplayerItem(6);
    EXPECT_EQ(systemClipboard().text(), "Join my ZiroDarezaduza lobby! Open Multiplayer and type the code: " + code);

    // Leaves the lobby, then pastes into the code box on the multiplayer menu.
    game.lobby.leave();
    game.goToScreen(GameState::MultiplayerMenu);
    game.textEntryMode = 2;
    game.pasteLobbyText();
    EXPECT_EQ(game.codeEntry, code);
}

// The window library's clipboard would end the process here; ours reads as empty.
TEST(SystemClipboard, WithoutADisplayItIsEmptyAndTheGameRuns) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows' clipboard needs no display: the round trip above is the whole story there";
#endif
    // The "threadsafe" style runs the child as a fresh process, so clearing DISPLAY affects only
    // the child.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child clears DISPLAY, writes to the clipboard and reads it back. It exits 0 only if the
    // read is empty, and a crash would fail the exit-code check.
    EXPECT_EXIT(
        {
            setEnvironmentValue("DISPLAY", std::nullopt);
            systemClipboard().setText("lost");
            std::exit(systemClipboard().text().empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
