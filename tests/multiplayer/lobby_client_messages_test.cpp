// What a client makes of each message from its host, fed straight to the handler.

#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "multiplayer/lobby.h"
#include "multiplayer/message_codec.h"

namespace {

using mp::LobbyEvent;

// Builds a listed member with only id, name and hero set; the other fields keep their defaults.
mp::LobbyStateMember listed(int id, const std::string& name, int hero = 0) {
    mp::LobbyStateMember member;
    member.id = id;
    member.name = name;
    member.hero = hero;
    return member;
}

class ClientMessages : public ::testing::Test {
protected:
    // A joined client whose own id is 2. Tests pass encoded messages straight to
    // handleClientMessage, with no socket.
    ClientMessages() {
        lobby.role = mp::Role::Client;
        lobby.ownId = 2;
        lobby.joined = true;
    }

    template <class Message>
    void receive(const Message& message) {
        lobby.handleClientMessage(mp::encodeMessage(message));
    }

    // The host has id 0, this machine id 2, and another player id 5. Mode 1 reads as Race in the
    // tests below.
    mp::LobbyStateMessage threeMembers() const {
        mp::LobbyStateMessage state;
        state.mode = 1;
        state.mapIndex = 2;
        state.region = 3;
        state.matchNumber = 4;
        state.matchClock = 10.0f;
        state.members = {listed(0, "Host", 1), listed(2, "Me", 2), listed(5, "Other", 3)};
        return state;
    }

    const mp::Member& member(int id) const {
        for (const mp::Member& m : lobby.members)
            if (m.id == id) return m;
        // Throwing when the id is missing makes the test fail instead of reading a wrong member.
        throw std::out_of_range("no member");
    }

    mp::Lobby lobby;
};

TEST_F(ClientMessages, WelcomeJoinsWithTheStatusOfTheWayIn) {
    for (const bool online : {false, true}) {
        lobby.online = online;
        // joined and events are reset on each pass, so each Welcome is checked on its own; the
        // status text follows lobby.online.
        lobby.joined = false;
        lobby.events.clear();
        receive(mp::WelcomeMessage{7});
        EXPECT_TRUE(lobby.joined);
        EXPECT_EQ(lobby.ownId, 7);
        EXPECT_EQ(lobby.status, online ? "Joined over the internet." : "Joined on your local network.");
        ASSERT_EQ(lobby.events.size(), 1u);
        EXPECT_EQ(lobby.events[0].kind, LobbyEvent::Kind::Joined);
    }
}

TEST_F(ClientMessages, RefuseEndsTheLobbyWithItsReason) {
    // The cases are a real reason, an empty reason, a bare type byte, and a reason cut short.
    // Every case except the first falls back to the default text.
    const struct {
        mp::Bytes packet;
        const char* text;
    } cases[] = {
        {mp::encodeMessage(mp::RefuseMessage{"That lobby is full."}), "That lobby is full."},
        {mp::encodeMessage(mp::RefuseMessage{""}), "The lobby said no."},
        {mp::Bytes{3}, "The lobby said no."},            // no reason at all
        {mp::Bytes{3, 0, 0, 0, 9, 'a'}, "The lobby said no."},  // a reason cut short
    };
    for (const auto& c : cases) {
        lobby.role = mp::Role::Client;
        lobby.events.clear();
        lobby.handleClientMessage(c.packet);
        // Each refusal drops the role to None and puts the same text in error and in the Closed
        // event.
        EXPECT_EQ(lobby.role, mp::Role::None);
        EXPECT_EQ(lobby.error, c.text);
        ASSERT_EQ(lobby.events.size(), 1u);
        EXPECT_EQ(lobby.events[0].kind, LobbyEvent::Kind::Closed);
        EXPECT_EQ(lobby.events[0].text, c.text);
    }
}

TEST_F(ClientMessages, LobbyStateTakesTheHostsSettingsAndMembers) {
    mp::LobbyStateMessage state = threeMembers();
    state.members[2].place = 2;
    state.members[2].finishTime = 31.5f;
    state.members[2].knockOuts = 4;
    state.members[2].timesKnockedOut = 1;
    state.members[2].lives = 2;
    state.members[2].bot = true;
    state.members[2].botLevel = 2;
    // Every score field and the bot fields of the listed member are copied into the lobby's
    // member.
    receive(state);

    EXPECT_EQ(lobby.mode, MatchMode::Race);
    EXPECT_EQ(lobby.mapIndex, 2);
    EXPECT_EQ(lobby.region, 3);
    EXPECT_EQ(lobby.matchNumber, 4);
    EXPECT_FLOAT_EQ(lobby.matchClock, 10.0f);
    ASSERT_EQ(lobby.members.size(), 3u);
    EXPECT_EQ(lobby.members[0].name, "Host");
    const mp::Member& other = lobby.members[2];
    EXPECT_EQ(other.id, 5);
    EXPECT_EQ(other.hero, 3);
    EXPECT_EQ(other.place, 2);
    EXPECT_FLOAT_EQ(other.finishTime, 31.5f);
    EXPECT_EQ(other.knockOuts, 4);
    EXPECT_EQ(other.timesKnockedOut, 1);
    EXPECT_EQ(other.lives, 2);
    EXPECT_TRUE(other.bot);
    EXPECT_EQ(other.botLevel, 2);
    EXPECT_EQ(other.stateAge, 99.0f);  // new: its first State snaps its position
}

TEST_F(ClientMessages, OutOfRangeValuesFromTheHostAreBroughtIntoRange) {
    mp::LobbyStateMessage state = threeMembers();
    // Mode 9 is clamped to AttackRace, botLevel 7 to 2, and hero 200 to 17.
    state.mode = 9;
    state.members[1].botLevel = 7;
    state.members[1].hero = 200;
    // The two control characters are removed before the cut, so "Eve" plus twenty e's keeps
    // fourteen letters, "Eve" and eleven e's. Cutting first would leave only twelve.
    state.members[2].name = std::string("\x01" "Eve\x7F") + std::string(20, 'e');
    receive(state);
    EXPECT_EQ(lobby.mode, MatchMode::AttackRace);
    EXPECT_EQ(member(2).botLevel, 2);
    EXPECT_EQ(member(2).hero, 17);
    EXPECT_EQ(member(5).name, "Eveeeeeeeeeeee");

    // The map index is a chapter, a course or an arena, by the mode.
    const struct {
        int mode;
        int mapIndex;
        MatchMode readMode;
        int readMapIndex;
    } starts[] = {{200, 9, MatchMode::AttackRace, 3}, {0, 19, MatchMode::Together, 19}, {0, 25, MatchMode::Together, 19},
                  {1, 2, MatchMode::Race, 2}, {2, 255, MatchMode::Battle, 3}};
    for (const auto& c : starts) {
        mp::StartMessage start;
        start.mode = c.mode;
        start.mapIndex = c.mapIndex;
        receive(start);
        EXPECT_EQ(lobby.mode, c.readMode) << c.mode;
        EXPECT_EQ(lobby.mapIndex, c.readMapIndex) << c.mode << " " << c.mapIndex;
    }
}

TEST_F(ClientMessages, TheMatchClockIsReplacedOnlyWhenItIsMoreThanTwoSecondsOff) {
    const struct {
        float local;
        float host;
        float after;
    } cases[] = {{10.0f, 11.5f, 10.0f}, {10.0f, 8.5f, 10.0f}, {10.0f, 12.5f, 12.5f}, {10.0f, 7.5f, 7.5f}};
    for (const auto& c : cases) {
        lobby.matchClock = c.local;
        mp::LobbyStateMessage state = threeMembers();
        state.matchClock = c.host;
        receive(state);
        EXPECT_FLOAT_EQ(lobby.matchClock, c.after) << c.host;
    }
}

TEST_F(ClientMessages, MembersKeepWhatThisMachineKnewOfTheirPlay) {
    receive(threeMembers());
    mp::Member& other = lobby.members[2];
    other.shownPos = Vec3(1, 2, 3);
    other.receivedPos = Vec3(4, 5, 6);
    other.stateAge = 0.25f;
    other.hearts = 1;
    other.progress = 0.5f;
    other.facing = 1.25f;
    other.statusFlags = 0x21;
    other.matchNumber = 4;

    mp::LobbyStateMessage reordered = threeMembers();
    // Members are matched by id. The host's order and the new name are taken, while the positions,
    // age, hearts, progress, facing, flags and match number this machine held carry over.
    std::swap(reordered.members[0], reordered.members[2]);
    reordered.members[0].name = "Renamed";
    receive(reordered);
    const mp::Member& kept = lobby.members[0];
    EXPECT_EQ(kept.id, 5);
    EXPECT_EQ(kept.name, "Renamed");
    EXPECT_EQ(kept.shownPos, Vec3(1, 2, 3));
    EXPECT_EQ(kept.receivedPos, Vec3(4, 5, 6));
    EXPECT_EQ(kept.stateAge, 0.25f);
    EXPECT_EQ(kept.hearts, 1);
    EXPECT_EQ(kept.progress, 0.5f);
    EXPECT_EQ(kept.facing, 1.25f);
    EXPECT_EQ(kept.statusFlags, 0x21);
    EXPECT_EQ(kept.matchNumber, 4);
}

TEST_F(ClientMessages, ABadLobbyStateIsIgnoredWhole) {
    receive(threeMembers());
    const std::vector<mp::Member> before = lobby.members;
    const float clockBefore = lobby.matchClock;

    mp::LobbyStateMessage seven = threeMembers();
    seven.mode = 0;
    seven.matchClock = 100.0f;
    // Seven members exceed six, so that state is refused.
    for (int id = 6; id < 10; ++id) seven.members.push_back(listed(id, "Extra"));
    mp::LobbyStateMessage notFinite = seven;
    notFinite.members.resize(3);
    notFinite.members[1].finishTime = std::numeric_limits<float>::quiet_NaN();
    mp::LobbyStateMessage infiniteClock = seven;
    infiniteClock.members.resize(3);
    infiniteClock.matchClock = std::numeric_limits<float>::infinity();
    // A truncated packet whose settings would differ if any part were read.
    mp::Bytes cut = mp::encodeMessage(mp::LobbyStateMessage{0, 9, 9, true, 9, 100.0f, threeMembers().members});
    cut.resize(cut.size() - 3);

    const mp::Bytes bad[] = {mp::encodeMessage(seven), mp::encodeMessage(notFinite), mp::encodeMessage(infiniteClock),
                             cut};
    // Each bad packet is refused whole: no mode, map, clock or member change is applied, not even
    // partly.
    for (const mp::Bytes& packet : bad) {
        lobby.handleClientMessage(packet);
        EXPECT_EQ(lobby.mode, MatchMode::Race);
        EXPECT_EQ(lobby.mapIndex, 2);
        EXPECT_EQ(lobby.matchClock, clockBefore);
        ASSERT_EQ(lobby.members.size(), before.size());
        for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(lobby.members[i].name, before[i].name);
    }
}

TEST_F(ClientMessages, StartBeginsTheMatchWithFreshScores) {
    mp::LobbyStateMessage state = threeMembers();
    for (auto& m : state.members) {
        m.place = 1;
        m.finishTime = 9.0f;
        m.knockOuts = 2;
        m.timesKnockedOut = 3;
        m.lives = 0;
    }
    receive(state);
    lobby.members[1].progress = 0.75f;
    lobby.matchClock = 50.0f;
    lobby.events.clear();

    // Start resets places, times and knock-outs, sets lives to 3, zeroes the clock and stores the
    // seed. Progress is left alone, and one MatchStart event carries the start's fields.
    receive(mp::StartMessage{2, 3, 1, 17, 0xABCDEF01u});
    EXPECT_TRUE(lobby.running);
    EXPECT_EQ(lobby.matchClock, 0.0f);
    EXPECT_EQ(lobby.seed, 0xABCDEF01u);
    for (const mp::Member& m : lobby.members) {
        EXPECT_EQ(m.place, 0);
        EXPECT_EQ(m.finishTime, 0.0f);
        EXPECT_EQ(m.knockOuts, 0);
        EXPECT_EQ(m.timesKnockedOut, 0);
        EXPECT_EQ(m.lives, 3);
    }
    EXPECT_EQ(lobby.members[1].progress, 0.75f);
    ASSERT_EQ(lobby.events.size(), 1u);
    const LobbyEvent& start = lobby.events[0];
    EXPECT_EQ(start.kind, LobbyEvent::Kind::MatchStart);
    EXPECT_EQ(start.mode, 2);
    EXPECT_EQ(start.mapIndex, 3);
    EXPECT_EQ(start.region, 1);
    EXPECT_EQ(start.matchNumber, 17);
    EXPECT_EQ(start.seed, 0xABCDEF01u);

    // MatchOver stops the match and adds a second event.
    receive(mp::MatchOverMessage{});
    EXPECT_FALSE(lobby.running);
    ASSERT_EQ(lobby.events.size(), 2u);
    EXPECT_EQ(lobby.events[1].kind, LobbyEvent::Kind::MatchOver);
}

TEST_F(ClientMessages, StateMovesOtherMembersButNeverThisOne) {
    receive(threeMembers());
    mp::PlayerReport report;
    report.matchNumber = 4;
    report.x = 1.0f;
    report.y = 2.0f;
    report.z = 3.0f;
    report.facing = 0.5f;
    report.hearts = 2;
    report.progress = 0.4f;
    report.statusFlags = 0x3;

    // The first State for a member snaps both the drawn and received positions and zeroes its age.
    receive(mp::ForwardedStateMessage{5, report});
    const mp::Member& other = member(5);
    EXPECT_EQ(other.shownPos, Vec3(1, 2, 3));  // first State snaps
    EXPECT_EQ(other.receivedPos, Vec3(1, 2, 3));
    EXPECT_EQ(other.stateAge, 0.0f);
    EXPECT_EQ(other.hearts, 2);
    EXPECT_EQ(other.statusFlags, 0x3);

    // A nearby, recent update moves only receivedPos, and shownPos stays to glide toward it.
    report.x = 2.0f;  // close and recent: the drawn position glides
    receive(mp::ForwardedStateMessage{5, report});
    EXPECT_EQ(member(5).shownPos, Vec3(1, 2, 3));
    EXPECT_EQ(member(5).receivedPos, Vec3(2, 2, 3));

    // States for this machine's own id or an unknown id are ignored, so member 2 still shows 99.
    receive(mp::ForwardedStateMessage{2, report});   // this machine's own id
    receive(mp::ForwardedStateMessage{99, report});  // nobody
    EXPECT_EQ(member(2).stateAge, 99.0f);
    mp::Bytes cut = mp::encodeMessage(mp::ForwardedStateMessage{0, report});
    cut.pop_back();
    // A truncated State is ignored whole.
    lobby.handleClientMessage(cut);
    EXPECT_EQ(member(0).stateAge, 99.0f);
}

TEST_F(ClientMessages, NoticesAreCutTo90CharactersAndHitsToOneDamage) {
    std::string longText;
    // 200 letters cycling a to z; the notice keeps the first 90.
    for (int i = 0; i < 200; ++i) longText.push_back(static_cast<char>('a' + i % 26));
    receive(mp::NoticeMessage{longText});
    // Damage 5 arrives as 1 and damage 0 stays 0, while the hit kind, attacker and direction pass
    // through unchanged.
    receive(mp::RoutedHitMessage{3, mp::HitReport{1, 5, 0.5f, -0.5f}});
    receive(mp::RoutedHitMessage{4, mp::HitReport{2, 0, 0.0f, 1.0f}});
    ASSERT_EQ(lobby.events.size(), 3u);
    EXPECT_EQ(lobby.events[0].kind, LobbyEvent::Kind::Notice);
    EXPECT_EQ(lobby.events[0].text, longText.substr(0, 90));
    const LobbyEvent& hit = lobby.events[1];
    EXPECT_EQ(hit.kind, LobbyEvent::Kind::HitTaken);
    EXPECT_EQ(hit.attackerId, 3);
    EXPECT_EQ(hit.hitKind, 1);
    EXPECT_EQ(hit.damage, 1);
    EXPECT_EQ(hit.dirX, 0.5f);
    EXPECT_EQ(hit.dirZ, -0.5f);
    EXPECT_EQ(lobby.events[2].damage, 0);
}

TEST_F(ClientMessages, UnknownEmptyAndHostOnlyPacketsChangeNothing) {
    receive(threeMembers());
    lobby.events.clear();
    // Empty packets, an unknown type, messages meant only for a host, and type bytes with their
    // bodies missing all leave events, role, id and members unchanged.
    const mp::Bytes ignored[] = {{}, {0}, {99, 1, 2}, mp::encodeMessage(mp::HelloMessage{}),
                                 mp::encodeMessage(mp::PingMessage{}), mp::encodeMessage(mp::ByeMessage{}),
                                 mp::encodeMessage(mp::KnockOutMessage{1}), mp::Bytes{2}, mp::Bytes{13, 1}};
    for (const mp::Bytes& packet : ignored) lobby.handleClientMessage(packet);
    EXPECT_TRUE(lobby.events.empty());
    EXPECT_EQ(lobby.role, mp::Role::Client);
    EXPECT_EQ(lobby.ownId, 2);
    EXPECT_EQ(lobby.members.size(), 3u);
}

}  // namespace
