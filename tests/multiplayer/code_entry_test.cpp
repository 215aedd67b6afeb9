/*
 * Drives the multiplayer menu's text entry with synthetic text and key events, checking the name
 * field, the invite-code field, clipboard pasting and the Enter, Backspace and Escape keys. The
 * fixture opens the multiplayer menu first. Each test then sets game.textEntryMode to pick the
 * field that takes typed text: 1 for playerName, 2 for codeEntry, 0 for neither.
 */
#include <gtest/gtest.h>

#include "multiplayer/invite_code.h"
#include "tests/multiplayer/multiplayer_menu_fixture.h"
#include "tests/support/synthetic_events.h"

namespace {

class CodeEntry : public MultiplayerMenuFixture {
protected:
    CodeEntry() { show(GameState::MultiplayerMenu); }

    void type(const std::string& text) {
        // Each char passes through unsigned char before widening, so bytes above 127 become code
        // points 128 to 255 and are not sign-extended into huge values.
        for (const char c : text)
            game.handleEvent(synthetic::textEntered(std::uint32_t(static_cast<unsigned char>(c))));
    }
    // Setting control sends the key with Control held. Control with V pastes from the fixture's
    // clipboard, as the pasting test shows.
    void press(sf::Keyboard::Key key, bool control = false) { game.handleEvent(synthetic::keyPressed(key, control)); }
};

TEST_F(CodeEntry, TheNameKeepsFourteenCharacters) {
    game.textEntryMode = 1;
    game.playerName.clear();
    // Twenty letters are typed and only the first fourteen stay, giving "abcdefghijklmn".
    type("abcdefghijklmnopqrst");
    EXPECT_EQ(game.playerName, "abcdefghijklmn");
    game.playerName = "A";
    // A tab, DEL and two code points above ASCII are all dropped, while a printable ASCII '~' is
    // kept.
    for (const std::uint32_t dropped : {9u, 127u, 0xE9u, 0x263Au}) game.typeLobbyChar(dropped);
    game.typeLobbyChar('~');
    EXPECT_EQ(game.playerName, "A~");
}

TEST_F(CodeEntry, TheCodeTakesOnlyInviteCharactersInCapitals) {
    game.textEntryMode = 2;
    // Lower case is raised to capitals. At thirteen characters the code is full, so the extra "H"
    // is not added.
    type("vrix-abc-defg");
    EXPECT_EQ(game.codeEntry, "VRIX-ABC-DEFG");
    type("H");
    EXPECT_EQ(game.codeEntry, "VRIX-ABC-DEFG");

    game.codeEntry.clear();
    // 'o' is raised to 'O' and refused. '1', '0', the space, '_' and '!' are refused too, so
    // nothing is added.
    type("o1O0 _!");
    EXPECT_EQ(game.codeEntry, "");
    type("i");  // a letter of the prefix, though no code character
    EXPECT_EQ(game.codeEntry, "I");

    // With no field selected, typed text goes nowhere.
    game.textEntryMode = 0;
    type("AB");
    EXPECT_EQ(game.codeEntry, "I");
}

TEST_F(CodeEntry, PastingACodeWritesItInItsStandardForm) {
    const std::string code = mp::makeInviteCode(0x7F000001u, 2, false);
    game.textEntryMode = 2;
    game.codeEntry = "VRI";
    // The code is picked out of the surrounding sentence. It replaces the "VRI" already typed
    // rather than being appended to it.
    clipboard.contents = "Join my ZiroDarezaduza lobby! Open Multiplayer and type the code: " + code;
    press(sf::Keyboard::V, true);
    EXPECT_EQ(game.codeEntry, code);

    // Lower case and without dashes still reads; plain words change nothing.
    game.codeEntry.clear();
    std::string bare;
    // Drops the first five characters (the prefix and its dash) and every dash, then lowers the
    // rest. Parsing still turns this back into the full written code.
    for (const char c : code.substr(5))
        if (c != '-') bare += char(std::tolower(static_cast<unsigned char>(c)));
    clipboard.contents = "  " + bare + "\n";
    game.pasteLobbyText();
    EXPECT_EQ(game.codeEntry, code);
    // Text that holds no code leaves the field as it was.
    clipboard.contents = "see you tonight";
    game.pasteLobbyText();
    EXPECT_EQ(game.codeEntry, code);

    // V without Control is just a letter.
    game.codeEntry.clear();
    // Without Control the key press adds nothing; letters arrive only through text events.
    press(sf::Keyboard::V);
    EXPECT_EQ(game.codeEntry, "");
}

TEST_F(CodeEntry, PastingIntoTheNameCutsAtFourteen) {
    game.textEntryMode = 1;
    game.playerName = "Ann";
    clipboard.contents = "\tVery Long Name Indeed";
    game.pasteLobbyText();
    // The paste is appended and stops at fourteen characters: "Ann" (3) plus "\tVery Long " (11).
    // The tab survives the paste.
    EXPECT_EQ(game.playerName, "Ann\tVery Long ");
    game.commitPlayerName();
    // Committing removes the tab and the trailing blank.
    EXPECT_EQ(game.playerName, "AnnVery Long");

    game.textEntryMode = 0;
    // With no field selected, a paste changes nothing.
    game.pasteLobbyText();
    EXPECT_EQ(game.playerName, "AnnVery Long");
}

TEST_F(CodeEntry, EnterOnAnEmptyCodeOnlyEndsTyping) {
    game.textEntryMode = 2;
    // Enter on an empty code only leaves typing: no error, no Denied sound, and the menu state is
    // unchanged.
    press(sf::Keyboard::Enter);
    EXPECT_EQ(game.textEntryMode, 0);
    EXPECT_EQ(game.gameState, GameState::MultiplayerMenu);
    EXPECT_TRUE(game.lobby.error.empty());
    EXPECT_EQ(sounds.countOf(SoundId::Denied), 0);
}

TEST_F(CodeEntry, EnterOnAFilledCodeTriesToJoin) {
    game.textEntryMode = 2;
    type("ABC");
    press(sf::Keyboard::Enter);
    EXPECT_EQ(game.textEntryMode, 0);
    // A filled but invalid code makes Enter try to join, and the join fails with the
    // example-format message.
    EXPECT_EQ(game.lobby.error, "That doesn't look like an invite code. It's like VRIX-ABC-DEFG.");
}

TEST_F(CodeEntry, JoinStopsAtAnInvalidCode) {
    game.codeEntry = "ABC";
    // The failed join plays Denied once, sets no role, starts no join job and stays on the menu.
    choose(5);
    EXPECT_EQ(game.lobby.error, "That doesn't look like an invite code. It's like VRIX-ABC-DEFG.");
    EXPECT_EQ(sounds.countOf(SoundId::Denied), 1);
    EXPECT_EQ(game.lobby.role, mp::Role::None);
    EXPECT_FALSE(game.lobby.joinJob);
    EXPECT_EQ(game.gameState, GameState::MultiplayerMenu);
}

TEST_F(CodeEntry, BackspaceAndEscapeWhileTyping) {
    game.textEntryMode = 2;
    type("ABC");
    press(sf::Keyboard::BackSpace);
    // The '\b' text event that comes with the key press must not delete a second character.
    type("\b");  // the typed backspace that comes with the key removes nothing more
    EXPECT_EQ(game.codeEntry, "AB");
    press(sf::Keyboard::Escape);
    EXPECT_EQ(game.textEntryMode, 0);
    // Escape while typing only ends typing. menuBack stays false, so the menu is not left as well.
    EXPECT_FALSE(game.input.menuBack);
}

}  // namespace
