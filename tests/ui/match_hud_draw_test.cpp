/*
 * Drives the match HUD of a real game object with a draw log attached and checks what it was asked
 * to draw: each text's place, size, colour, alignment and outline, plus rectangles and hearts. The
 * fixture starts every test in match 4, past any countdown, with the host as member 0 and the
 * stage named. Each draw sets the mode, clears the log and draws once, so assertions only see that
 * one frame. Tests cover each mode's status panel and clock, the countdown and GO flash, name tags
 * with battle hearts, and the spectator line with stacked match notes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/zirodarezaduza.h"
#include "tests/support/draw_log_expect.h"
#include "tests/support/temp_data_folder.h"

// The match's own HUD layer as the 2D kit is asked to draw it, without a display: the
// target is absent, so a name tag's pixel point is its interface point.

namespace expect = draw_log_expect;

namespace {

const sf::Color kGold(255, 230, 140);
const sf::Color kCountdownYellow(255, 240, 150);

class MatchHud : public ::testing::Test {
protected:
    // A matchClock of 30 keeps the first-second GO flash out of every test that does not set the
    // clock itself.
    MatchHud() {
        game.drawLog = &log;
        game.inMatch = true;
        game.matchNumber = 4;
        game.matchClock = 30.0f;
        game.matchCountdown = 0.0f;
        game.lobby.ownId = 0;
        game.stage.name = "Meadow Ring";
        addMember(0, "Host");
    }

    // Every added member gets match number 4, matching the game's own match, so it counts as
    // taking part. The returned reference is only good until the next addMember, because push_back
    // may move the vector's members.
    mp::Member& addMember(int id, const std::string& name) {
        mp::Member member;
        member.id = id;
        member.name = name;
        member.matchNumber = 4;
        game.lobby.members.push_back(member);
        return game.lobby.members.back();
    }

    void draw(MatchMode mode) {
        game.matchMode = mode;
        // Clearing first means a test never sees items left over from an earlier draw.
        log.clear();
        game.drawMatchHud();
    }

    bool shows(const std::string& text) const { return log.findText(text) != nullptr; }

    std::vector<DrawnItem> hearts() const { return expect::itemsOf(log, DrawnItem::Kind::Heart); }

    // Declared before game so the temporary data folder exists before the game object is
    // constructed, since members are built in declaration order.
    TempDataFolder folder;
    ZiroDarezaduza game{""};
    DrawLog log;
};

TEST_F(MatchHud, NothingOutsideAMatch) {
    // Leftover countdown, name tags and notes are all set up to show that none of them draws once
    // inMatch is false.
    game.inMatch = false;
    game.gameState = GameState::Playing;
    game.matchCountdown = 2.0f;
    game.nameTags.push_back({"Ghost", 100.0f, 100.0f, sf::Color::Red, 3});
    game.pushMatchNote("left over");
    draw(MatchMode::Battle);
    EXPECT_TRUE(log.items.empty());
}

TEST_F(MatchHud, BattlePanelClockLivesAndStandings) {
    game.lobby.members[0].knockOuts = 2;
    game.lobby.members[0].lives = 1;
    addMember(3, "Ada").lives = 0;
    mp::Member& bo = addMember(5, "Bo");
    bo.lives = 3;
    bo.knockOuts = 1;
    // A negative match lives setting shows as "Lives 0" below rather than a negative count.
    game.matchLives = -1;

    const std::vector<std::pair<float, std::string>> clocks = {
        {179.2f, "0:01"}, {180.0f, "0:00"}, {250.0f, "0:00"}, {0.0f, "3:00"}, {-40.0f, "3:00"}, {61.5f, "1:59"}};
    for (const auto& [clock, text] : clocks) {
        SCOPED_TRACE(clock);
        game.lobby.matchClock = clock;
        game.matchClock = 200.0f;  // the game's own clock never shows in Battle
        draw(MatchMode::Battle);
        expect::text(log, text, {480.0f, 10.0f}, 24, sf::Color::White, 1, 2.0f);
    }

    const std::vector<DrawnItem> panel = expect::rectsAt(log, {360.0f, 8.0f});
    ASSERT_EQ(panel.size(), 1u);
    EXPECT_EQ(panel[0].size, sf::Vector2f(240.0f, 50.0f));
    EXPECT_EQ(panel[0].fill, sf::Color(12, 10, 30, 210));
    EXPECT_EQ(panel[0].outline, sf::Color(255, 255, 255, 60));
    EXPECT_EQ(panel[0].outlineThickness, 1.5f);

    expect::text(log, "Lives 0     KOs 2", {480.0f, 36.0f}, 14, sf::Color(255, 220, 120), 1, 1.0f);
    // Standings are right-aligned at 944 in rows 18 apart starting at 70. The own member is gold,
    // a member with no lives is grey, and "life" is singular only for exactly 1.
    expect::text(log, "Host   1 life  2 KO", {944.0f, 70.0f}, 13, kGold, 2, 1.5f);
    expect::text(log, "Ada   0 lives  0 KO", {944.0f, 88.0f}, 13, sf::Color(150, 150, 160), 2, 1.5f);
    expect::text(log, "Bo   3 lives  1 KO", {944.0f, 106.0f}, 13, sf::Color(235, 235, 250), 2, 1.5f);
    EXPECT_FALSE(shows("GO!")) << "the game's clock is past the first second";
}

TEST_F(MatchHud, BattleKnockOutsAreZeroWithoutAnOwnMember) {
    // An own id that matches no member leaves the knock-out count at 0 while the lives still come
    // from matchLives.
    game.lobby.ownId = 9;
    game.matchLives = 2;
    draw(MatchMode::Battle);
    EXPECT_TRUE(shows("Lives 2     KOs 0"));
}

TEST_F(MatchHud, RacePlaceCountsOnlyOthersAheadInThisMatch) {
    game.lobby.members[0].progress = 50.0f;
    addMember(1, "A").progress = 80.0f;
    addMember(2, "B").progress = 60.0f;
    addMember(3, "C").progress = 50.0f;  // level with us: not ahead
    mp::Member& stale = addMember(4, "D");
    stale.progress = 99.0f;
    stale.matchNumber = 3;  // of the last match
    // Place is 1 plus the others of this match with strictly more progress. A and B are ahead, C's
    // equal progress does not count, and stale D is ignored, giving 3rd. The clock 61.2 rounds up
    // to 1:02.
    game.matchClock = 61.2f;
    draw(MatchMode::Race);
    expect::text(log, "3rd place", {480.0f, 10.0f}, 24, kGold, 1, 2.0f);
    expect::text(log, "1:02   Race", {480.0f, 36.0f}, 14, sf::Color::White, 1, 1.0f);
    EXPECT_EQ(expect::rectsAt(log, {350.0f, 8.0f}).size(), 1u);
    // The Race panel is 260 wide from 350, against Battle's 240 from 360, so both stay centred on
    // 480.
    EXPECT_EQ(expect::rectsAt(log, {350.0f, 8.0f})[0].size, sf::Vector2f(260.0f, 50.0f));
    EXPECT_FALSE(shows("Spun out!"));
    EXPECT_FALSE(shows("Waiting for the others to finish..."));

    game.lobby.members.resize(1);
    // Alone in the lobby the player is 1st, and a negative clock shows as 0:00.
    game.matchClock = -3.0f;
    draw(MatchMode::AttackRace);
    EXPECT_TRUE(shows("1st place"));
    EXPECT_TRUE(shows("0:00   Attack Race"));
}

TEST_F(MatchHud, RaceFinishedAndSpunOut) {
    game.reachedGoal = true;
    // A positive stun timer is what brings up "Spun out!", and reachedGoal replaces the place with
    // "Finished!" and adds the waiting line.
    game.players[0].state.stunTimer = 0.4f;
    draw(MatchMode::AttackRace);
    expect::text(log, "Finished!", {480.0f, 10.0f}, 24, kGold, 1, 2.0f);
    expect::text(log, "Spun out!", {480.0f, 200.0f}, 30, sf::Color(255, 200, 90), 1, 3.0f);
    expect::text(log, "Waiting for the others to finish...", {480.0f, 96.0f}, 17, sf::Color::White, 1, 2.0f);
}

TEST_F(MatchHud, TogetherListsEveryOtherMemberWithoutCountdown) {
    draw(MatchMode::Together);
    expect::text(log, "Together with nobody yet", {940.0f, 112.0f}, 14, sf::Color(200, 255, 220), 2, 2.0f);

    // Unlike Race places, Together lists every other member whatever their match number, here 1
    // and -1.
    addMember(2, "Ada").matchNumber = 1;
    addMember(7, "Bo").matchNumber = -1;
    game.matchClock = 0.2f;  // a Together match starts without a countdown
    draw(MatchMode::Together);
    EXPECT_TRUE(shows("Together with Ada, Bo"));
    EXPECT_FALSE(shows("GO!"));
    EXPECT_EQ(log.countOf(DrawnItem::Kind::Rect), 0) << "no status panel";
}

TEST_F(MatchHud, CountdownNumbersSizesAndGoFlash) {
    struct Case {
        float countdown;
        std::string text;
        unsigned size;
    };
    // Every case fits a digit equal to the countdown minus half a second, rounded up: 2.5 already
    // shows 2, 3.5 shows 3, and 0.5 and below show GO!. The size changes within each step, and the
    // mode's title and blurb show under the number.
    for (const Case& c : {Case{0.4f, "GO!", 81}, Case{2.9f, "3", 95}, Case{3.5f, "3", 84}, Case{3.49f, "3", 83}, Case{1.99f, "2", 97},
                          Case{2.5f, "2", 84}, Case{1.0f, "1", 70}, Case{0.5f, "GO!", 84}}) {
        SCOPED_TRACE(c.countdown);
        game.matchCountdown = c.countdown;
        draw(MatchMode::Race);
        expect::text(log, c.text, {480.0f, 170.0f}, c.size, kCountdownYellow, 1, 5.0f);
        expect::text(log, "Race: Meadow Ring", {480.0f, 280.0f}, 22, sf::Color::White, 1, 3.0f);
        expect::text(log, "Race through a course. First to the goal wins!", {480.0f, 314.0f}, 16,
                     sf::Color(220, 230, 255), 1, 2.0f);
    }
    game.matchCountdown = 1.2f;
    draw(MatchMode::Battle);
    EXPECT_TRUE(shows("Battle in Meadow Ring"));
    EXPECT_TRUE(shows("Stomp, spin and blast each other in an arena. Last one standing wins!"));
    draw(MatchMode::AttackRace);
    EXPECT_TRUE(shows("Attack Race: Meadow Ring"));

    game.matchCountdown = 0.0f;
    game.matchClock = 0.25f;
    draw(MatchMode::Battle);
    // After the countdown, GO! stays for the first second of the clock. At 0.25 s it is 70 px with
    // alpha 191, the value a 0.75 fade truncates to, and the mode title is gone.
    expect::text(log, "GO!", {480.0f, 170.0f}, 70, sf::Color(255, 240, 150, 191), 1, 5.0f);
    EXPECT_FALSE(shows("Battle in Meadow Ring"));
    game.matchClock = 1.0f;
    draw(MatchMode::Battle);
    EXPECT_FALSE(shows("GO!"));
}

TEST_F(MatchHud, NameTagsLightenedWithHeartsOnlyInBattle) {
    game.nameTags.push_back({"Ada", 300.7f, 200.9f, sf::Color(100, 0, 200, 255), 2});
    game.nameTags.push_back({"Bo", 50.0f, 60.0f, sf::Color(0, 0, 0, 100), 0});
    draw(MatchMode::Battle);
    // c + (255 - c) x 0.45, truncated: 100 -> 169, 0 -> 114, 200 -> 224, 255 stays.
    expect::text(log, "Ada", {300.0f, 178.0f}, 15, sf::Color(169, 114, 224, 255), 1, 2.0f);
    expect::text(log, "Bo", {50.0f, 38.0f}, 15, sf::Color(114, 114, 114, 169), 1, 2.0f);
    const std::vector<DrawnItem> drawn = hearts();
    // Each tag in Battle gets exactly three heart slots, 18 apart, with the first `hearts` of them
    // full, so Ada's 2 give two full and one empty.
    ASSERT_EQ(drawn.size(), 6u);
    const sf::Color full(255, 60, 90), empty(60, 40, 50, 160);
    for (int j = 0; j < 3; ++j) {
        EXPECT_EQ(drawn[std::size_t(j)].position, sf::Vector2f(274.0f + 18.0f * float(j), 198.0f));
        EXPECT_EQ(drawn[std::size_t(j)].size, sf::Vector2f(8.0f, 8.0f));
        EXPECT_EQ(drawn[std::size_t(j)].fill, j < 2 ? full : empty);
        EXPECT_EQ(drawn[std::size_t(3 + j)].fill, empty) << "a tag with no hearts shows three dark ones";
    }

    // In the other modes tags still show their names, but no hearts are drawn.
    for (const MatchMode mode : {MatchMode::Race, MatchMode::AttackRace, MatchMode::Together}) {
        draw(mode);
        EXPECT_TRUE(shows("Ada"));
        EXPECT_TRUE(hearts().empty());
    }
}

TEST_F(MatchHud, SpectatorLineAndNotesStackFrom140) {
    game.outOfMatch = true;
    game.pushMatchNote("Ada knocked out Bo");
    game.pushMatchNote("Bo is out!");
    // A note with 0.5 s left draws at alpha 127 (0.5 x 255 truncated), while a fresh note stays
    // opaque. Notes stack 22 apart from 140, under the spectator line at 120.
    game.matchNotes[0].timeLeft = 0.5f;
    draw(MatchMode::Battle);
    expect::text(log, "You're out - watching the battle", {480.0f, 120.0f}, 22, sf::Color(255, 160, 160), 1, 3.0f);
    expect::text(log, "Ada knocked out Bo", {480.0f, 140.0f}, 16, sf::Color(255, 255, 255, 127), 1, 2.0f);
    expect::text(log, "Bo is out!", {480.0f, 162.0f}, 16, sf::Color(255, 255, 255, 255), 1, 2.0f);
}

}  // namespace
