/*
 * Tests Lobby operations that need no connection: offline practice hosting, adding and changing
 * bots, member id allocation, match settings, and a client's reports to its host. Where sending
 * matters, a Peer from makePeer is put in lobby.peers or set as hostLink, and its outQueue is read
 * back with packetBytes and peekMessageType. Each test that adds a peer clears lobby.peers or
 * resets hostLink before its Lobby goes away.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "multiplayer/lobby.h"
#include "multiplayer/message_codec.h"

// Lobby operations that need no connection: an offline practice host, with a peer
// that stands for a welcomed client where a test looks at what would be sent.

using namespace mp;

namespace {

std::vector<std::string> botNames(const Lobby& lobby) {
    std::vector<std::string> names;
    for (const Member& member : lobby.members)
        if (member.bot) names.push_back(member.name);
    return names;
}

std::vector<MessageType> queuedTypes(const Peer& peer) {
    std::vector<MessageType> types;
    // Lists the message types in queue order, read from the first byte of each queued packet.
    for (const sf::Packet& packet : peer.outQueue) types.push_back(*peekMessageType(packetBytes(packet)));
    return types;
}

Peer& addWelcomedPeer(Lobby& lobby, int memberId) {
    // A peer with a memberId stands for a client the host has already welcomed.
    lobby.peers.push_back(makePeer());
    lobby.peers.back()->memberId = memberId;
    return *lobby.peers.back();
}

std::vector<std::string> noticeTexts(const Lobby& lobby) {
    std::vector<std::string> texts;
    for (const LobbyEvent& event : lobby.events)
        if (event.kind == LobbyEvent::Kind::Notice) texts.push_back(event.text);
    return texts;
}

TEST(LobbyPractice, OpensAnOfflineBattleLobbyWithoutSockets) {
    Lobby lobby;
    lobby.mode = MatchMode::Race;
    // The name is trimmed of blanks and the tab, and the mode becomes Battle even though Race was
    // set.
    EXPECT_TRUE(lobby.startPractice("  Alice\t", 5));
    EXPECT_EQ(lobby.role, Role::Host);
    EXPECT_TRUE(lobby.offline);
    EXPECT_TRUE(lobby.joined);
    EXPECT_EQ(lobby.mode, MatchMode::Battle);
    ASSERT_EQ(lobby.members.size(), 1u);
    EXPECT_EQ(lobby.members[0].name, "Alice");
    EXPECT_EQ(lobby.members[0].hero, 5);
    EXPECT_EQ(lobby.status, "Offline practice - just you and the bots. No internet needed.");
    // Port 0 and no broadcaster show that practice opened no socket.
    EXPECT_EQ(lobby.listener.getLocalPort(), 0);
    EXPECT_EQ(lobby.broadcaster, nullptr);

    lobby.error = "an older failure";
    // Leaving clears role, members, offline and status, but keeps the earlier error.
    lobby.leave();
    EXPECT_EQ(lobby.role, Role::None);
    EXPECT_TRUE(lobby.members.empty());
    EXPECT_FALSE(lobby.offline);
    EXPECT_TRUE(lobby.status.empty());
    EXPECT_EQ(lobby.error, "an older failure");
}

TEST(LobbyBots, TheNextBotTakesTheLowestNumberNoBotHas) {
    Lobby lobby;
    lobby.startPractice("Alice", 0);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(lobby.addBot(i, 1));
    EXPECT_EQ(botNames(lobby), (std::vector<std::string>{"Bot 1", "Bot 2", "Bot 3"}));

    // Removing "Bot 2" frees number 2. A person named "Bot 2" does not hold it, so the next bot
    // gets "Bot 2" again.
    std::erase_if(lobby.members, [](const Member& member) { return member.name == "Bot 2"; });
    Member person;
    person.id = 40;
    person.name = "Bot 2";  // a person's name does not take a bot's number
    lobby.members.push_back(person);
    ASSERT_TRUE(lobby.addBot(9, 1));
    EXPECT_EQ(botNames(lobby), (std::vector<std::string>{"Bot 1", "Bot 3", "Bot 2"}));
}

TEST(LobbyBots, AreAddedOnlyToAHostBetweenBattlesWithRoomLeft) {
    Lobby idle;
    // A lobby with no role refuses bots.
    EXPECT_FALSE(idle.addBot(0, 1));

    Lobby lobby;
    lobby.startPractice("Alice", 0);
    lobby.running = true;
    // Refused while a match runs, and in Race. Five bots plus the host make six, which is full.
    EXPECT_FALSE(lobby.addBot(0, 1));
    lobby.running = false;
    lobby.mode = MatchMode::Race;
    EXPECT_FALSE(lobby.addBot(0, 1));
    lobby.mode = MatchMode::Battle;
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(lobby.addBot(i, 1));
    EXPECT_FALSE(lobby.addBot(0, 1)) << "six members is full";
    EXPECT_EQ(lobby.members.size(), 6u);
}

TEST(LobbyBots, LevelsAreClampedAndOnlyBotsCanBeChanged) {
    Lobby lobby;
    lobby.startPractice("Alice", 0);
    ASSERT_TRUE(lobby.addBot(3, 7));
    Member& bot = lobby.members.back();
    // The requested level 7 is clamped to 2, and a new bot starts with 3 lives.
    EXPECT_EQ(bot.botLevel, 2);
    EXPECT_TRUE(bot.bot);
    EXPECT_EQ(bot.lives, 3);

    // setBot changes the hero and clamps level -4 up to 0.
    lobby.setBot(bot.id, 6, -4);
    EXPECT_EQ(lobby.members.back().hero, 6);
    EXPECT_EQ(lobby.members.back().botLevel, 0);

    // The first member is the host, and setBot leaves it alone; an id that matches nobody also
    // changes nothing.
    lobby.setBot(0, 9, 2);  // the host is no bot
    EXPECT_EQ(lobby.members.front().hero, 0);
    lobby.setBot(99, 9, 2);  // nobody
    EXPECT_EQ(lobby.members.back().hero, 6);
}

// Ids run 1..250 and then start again at 1, skipping ids still held by a member or a
// connection, so no two players ever share one.
TEST(LobbyMemberIds, WrapAfter250ToTheLowestFreeId) {
    Lobby lobby;
    lobby.startPractice("Alice", 0);
    ASSERT_TRUE(lobby.addBot(0, 1));
    EXPECT_EQ(lobby.members.back().id, 1);
    addWelcomedPeer(lobby, 2);  // a connection still holding id 2
    // From 249 the bots get 249 and 250, then wrap. Id 1 is held by the first bot and id 2 by the
    // peer, so the next ids are 3 and 4.
    lobby.nextId = 249;
    std::vector<int> ids;
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(lobby.addBot(0, 1));
        ids.push_back(lobby.members.back().id);
    }
    EXPECT_EQ(ids, (std::vector<int>{249, 250, 3, 4}));
    lobby.peers.clear();
}

TEST(LobbySettings, LeavingBattleSendsTheBotsAwayWithANoticeForTheHostAlone) {
    Lobby lobby;
    lobby.startPractice("Alice", 0);
    Peer& client = addWelcomedPeer(lobby, 7);
    ASSERT_TRUE(lobby.addBot(1, 1));
    ASSERT_TRUE(lobby.addBot(2, 1));
    // Emptying the queue first means only messages caused by setMatchSettings are checked.
    client.outQueue.clear();

    // Switching to Race removes both bots and queues only LobbyState packets. The notice is a host
    // event, not a message to the client.
    lobby.setMatchSettings(static_cast<std::uint8_t>(MatchMode::Race), 2, 1);
    EXPECT_EQ(lobby.mode, MatchMode::Race);
    EXPECT_EQ(lobby.mapIndex, 2);
    EXPECT_EQ(lobby.region, 1);
    EXPECT_TRUE(botNames(lobby).empty());
    EXPECT_EQ(noticeTexts(lobby), (std::vector<std::string>{"The bots left - they only play in Battle."}));
    for (const MessageType type : queuedTypes(client)) EXPECT_EQ(type, MessageType::LobbyState);

    LobbyStateMessage last;
    ASSERT_TRUE(decodeMessage(packetBytes(client.outQueue.back()), last));
    EXPECT_EQ(last.mode, static_cast<int>(MatchMode::Race));
    // The last LobbyState already lists only the host, so it was sent after the bots left.
    EXPECT_EQ(last.members.size(), 1u);

    lobby.events.clear();
    lobby.setMatchSettings(static_cast<std::uint8_t>(MatchMode::Together), 0, 0);
    EXPECT_TRUE(noticeTexts(lobby).empty()) << "no bots, no notice";
    // Mode 200 is past the last mode and is clamped to AttackRace.
    lobby.setMatchSettings(200, 0, 0);
    EXPECT_EQ(lobby.mode, MatchMode::AttackRace) << "a mode past the last is the last";
    lobby.peers.clear();
}

TEST(LobbyClientReports, GoToTheHostOnlyOnceWelcomed) {
    Lobby lobby;
    lobby.role = Role::Client;
    lobby.hostLink = makePeer();
    lobby.reportFinish(12.5f);
    lobby.setHero(4);
    // Before joined is set, reports are not queued, but setHero still records ownHero locally.
    EXPECT_TRUE(lobby.hostLink->outQueue.empty()) << "not welcomed yet";
    EXPECT_EQ(lobby.ownHero, 4);

    lobby.joined = true;
    lobby.reportFinish(12.5f);
    // A knock-out credited to -1 is sent as creditedId 0.
    lobby.reportKnockOut(-1);
    lobby.reportKnockOut(3);
    lobby.setHero(7);
    ASSERT_EQ(lobby.hostLink->outQueue.size(), 4u);
    FinishMessage finish;
    KnockOutMessage noCredit;
    KnockOutMessage credited;
    HeroMessage hero;
    ASSERT_TRUE(decodeMessage(packetBytes(lobby.hostLink->outQueue[0]), finish));
    ASSERT_TRUE(decodeMessage(packetBytes(lobby.hostLink->outQueue[1]), noCredit));
    ASSERT_TRUE(decodeMessage(packetBytes(lobby.hostLink->outQueue[2]), credited));
    ASSERT_TRUE(decodeMessage(packetBytes(lobby.hostLink->outQueue[3]), hero));
    EXPECT_FLOAT_EQ(finish.finishTime, 12.5f);
    EXPECT_EQ(noCredit.creditedId, 0);
    EXPECT_EQ(credited.creditedId, 3);
    EXPECT_EQ(hero.hero, 7);
    lobby.hostLink.reset();
    lobby.role = Role::None;
}

}  // namespace
