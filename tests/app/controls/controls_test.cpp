/*
 * Tests how the controls table is saved, read back from `controls.txt`, changed by `assignKey` and
 * `activate`, and named by the key name table. Each test builds a fresh game inside a temporary
 * data folder, so the game's constructor reads whatever file the test wrote there. Key slots are
 * raw key codes, with -1 for an empty slot.
 */
#include <gtest/gtest.h>

#include "app/controls/key_names.h"
#include "app/zirodarezaduza.h"
#include "tests/support/temp_data_folder.h"

namespace {

// Raw key codes compared against the `std::array<int, 3>` slots; `kEquals` is the code the name
// "=" reads back as.
constexpr int kJ = 9, kX = 23, kSpace = 57, kEnter = 58, kEquals = 55;

class ControlsTest : public ::testing::Test {
protected:
    TempDataFolder folder;

    // Throws when no action has the name, so a renamed action fails the test instead of returning
    // a bad reference.
    static const controls::Action& action(const controls::Controls& c, const char* name) {
        for (const controls::Action& a : c.actions)
            if (a.name == name) return a;
        throw std::runtime_error(name);
    }
};

TEST_F(ControlsTest, DefaultFileIsFourteenLines) {
    ZiroDarezaduza game("");
    // The file lists every action in table order as `Name=slot|slot|slot`, with an empty field for
    // an empty slot.
    ASSERT_TRUE(game.controls.save());
    EXPECT_EQ(folder.readGameFile("controls.txt"),
              "Forward=W|Up|\n"
              "Back=S|Down|\n"
              "Left=A|Left|\n"
              "Right=D|Right|\n"
              "Jump=Space||\n"
              "Spin=J|X|\n"
              "Ability=K|Left Shift|C\n"
              "Transform=F||\n"
              "Turn left=Q||\n"
              "Turn right=E||\n"
              "Pause=P||\n"
              "Golden Breath=G||\n"
              "Golden Flight=V||\n"
              "Golden Rain=T||\n");
}

TEST_F(ControlsTest, ReadingEdgeLines) {
    struct Case {
        const char* line;
        std::array<int, 3> jump;
    };
    // The cases show what reading does. Names that match no key give -1, and a trailing CR is
    // dropped. Only the first '=' splits the line, so a value of "=" names a key. A fourth slot is
    // ignored and repeats are kept. A line with no '=', or with an unknown or differently cased
    // action name, leaves the default.
    const Case cases[] = {
        {"Jump=Enter\n", {kEnter, -1, -1}},
        {"Jump=Space|Foo|J\r\n", {kSpace, -1, kJ}},
        {"Jump==|\n", {kEquals, -1, -1}},
        {"Jump=J|J|J|Space\n", {kJ, kJ, kJ}},
        {"Jump\n", {kSpace, -1, -1}},
        {"Leap=J\n", {kSpace, -1, -1}},
        {"jump=J\n", {kSpace, -1, -1}},
    };
    for (const Case& c : cases) {
        folder.writeGameFile("controls.txt", c.line);
        ZiroDarezaduza game("");
        EXPECT_EQ(action(game.controls, "Jump").keys, c.jump) << c.line;
        EXPECT_EQ(action(game.controls, "Jump").defaultKeys, (std::array<int, 3>{kSpace, -1, -1}));
        // The file names only Jump, so Spin keeps its defaults in every case.
        EXPECT_EQ(action(game.controls, "Spin").keys, (std::array<int, 3>{kJ, kX, -1})) << c.line;
    }
}

TEST_F(ControlsTest, TakenKeyMovesWithAMessage) {
    ZiroDarezaduza game("");
    controls::Controls& c = game.controls;
    // Row 4 is Jump. Taking J clears Spin's first slot and names Spin in the message, and the
    // change is saved at once.
    c.assignKey(4, 1, kJ);
    EXPECT_EQ(action(c, "Spin").keys, (std::array<int, 3>{-1, kX, -1}));
    EXPECT_EQ(action(c, "Jump").keys, (std::array<int, 3>{kSpace, kJ, -1}));
    EXPECT_EQ(c.message, "J was taken off Spin");
    EXPECT_EQ(folder.readGameFile("controls.txt").find("Spin=|X|\n") != std::string::npos, true);

    c.messageTimer = 0.0f;
    // When the key already sits in the same action, it moves: slot 0 empties and no "taken off"
    // message is made.
    c.assignKey(4, 2, kSpace);  // the same action's own key moves to the new slot
    EXPECT_EQ(action(c, "Jump").keys, (std::array<int, 3>{-1, kJ, kSpace}));
    EXPECT_EQ(c.message, "Jump: Space");
}

TEST_F(ControlsTest, ResetRestoresDefaultsAndSaves) {
    ZiroDarezaduza game("");
    controls::Controls& c = game.controls;
    c.assignKey(0, 0, kEnter);
    // The row after the last action is the button row; column 0 resets every slot to its default
    // and saves.
    c.selectedRow = int(c.actions.size());
    c.selectedColumn = 0;
    EXPECT_FALSE(c.activate());
    EXPECT_EQ(c.message, "Back to the default keys");
    EXPECT_EQ(action(c, "Forward").keys[0], 22);
    EXPECT_NE(folder.readGameFile("controls.txt").find("Forward=W|Up|\n"), std::string::npos);
    c.selectedColumn = 1;
    // Back returns true, while an action row starts a wait and returns false.
    EXPECT_TRUE(c.activate());
    c.selectedRow = 3;
    EXPECT_FALSE(c.activate());
    EXPECT_TRUE(c.waitingForKey);
}

TEST(KeyNames, TableAndUnknownKeys) {
    EXPECT_EQ(keyNameTable().size(), 86u);
    EXPECT_EQ(keyName(0), "A");
    EXPECT_EQ(keyName(35), "9");
    EXPECT_EQ(keyName(53), "\\");
    EXPECT_EQ(keyName(96), "F12");
    // Codes with no name, including those outside the table's range, all come back as "-".
    for (int unnamed : {-1, 82, 95, 97, 101, 1000}) EXPECT_EQ(keyName(unnamed), "-") << unnamed;
    EXPECT_EQ(keyCodeFromName("Left Shift"), 38);
    EXPECT_EQ(keyCodeFromName("-"), 56);
    EXPECT_EQ(keyCodeFromName("Foo"), -1);
}

}  // namespace
