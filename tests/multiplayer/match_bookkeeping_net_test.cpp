/*
 * Checks the host's match bookkeeping over real connections, with the host as member 0 and two raw
 * clients. The helpers turn what each member's game would report into either a direct host call
 * (id 0) or a message on that client's connection, then settle so the host has handled it. The
 * table test starts a mode, plays steps that must leave the match running, then plays the steps
 * that end it. It then checks the notices, the places, the last two messages each client gets and
 * the count of MatchOver events. The other tests cover match numbering, hit routing, refused
 * reports from spectators and players who are out, bot removal and a Battle ended by a departure.
 */
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/multiplayer/host_net_fixture.h"

using namespace mp;

namespace {

// Alice hosts; Bob (id 1) and Carol (id 2) play through raw connections.
class MatchNet : public LobbyHostNet {
protected:
    // client() maps 1 to bob and 2 to carol, so these joins must stay in this order.
    void SetUp() override {
        LobbyHostNet::SetUp();
        bob = &join("Bob");
        carol = &join("Carol");
    }
    // Any other id, including the host's 0, gives nullptr, so callers must handle id 0 before
    // calling this.
    RawClient* client(int id) { return id == 1 ? bob : id == 2 ? carol : nullptr; }
    // Map index 1 is what the Start message later echoes as mapIndex. Clearing the events and both
    // inboxes afterwards means later checks see only what the match itself produced.
    void start(MatchMode mode) {
        host.setMatchSettings(static_cast<std::uint8_t>(mode), 1, 0);
        host.startMatch();
        settle();
        hostEvents.clear();
        bob->clear();
        carol->clear();
    }
    // What the member's own game would report.
    void finish(int id, float time) {
        if (id == 0) {
            host.reportFinish(time);
        } else {
            client(id)->send(FinishMessage{time});
        }
        settle();
    }
    // `credited` is passed through unchecked: the cases use -1 and the victim's own id for falls,
    // and ids of spectators or absent members to test refusals.
    void knockOut(int victim, int credited) {
        if (victim == 0) {
            host.reportKnockOut(credited);
        } else {
            client(victim)->send(KnockOutMessage{credited});
        }
        settle();
    }
    // The host's own progress is written straight into its member entry and does not settle. A
    // client's report is stamped with the current match number so it is taken as a report for this
    // match.
    void progress(int id, float progress) {
        if (id == 0) {
            host.members[0].progress = progress;
            return;
        }
        StateMessage state;
        state.report.matchNumber = host.matchNumber;
        state.report.progress = progress;
        client(id)->send(state);
        settle();
    }
    // Time passes in frames of 50 ms; both clients ping once a second to stay in.
    void advanceKeepingAlive(float seconds) {
        // The time is split into chunks of at most 1 s. For example, 29.9 s gives 29 chunks of 1.0
        // and one of 0.9, and 0.2 s gives a single chunk. The 0.001 bound keeps float leftovers
        // from adding an extra near-zero chunk.
        for (float left = seconds; left > 0.001f; left -= 1.0f) {
            bob->send(PingMessage{});
            carol->send(PingMessage{});
            advance(std::min(left, 1.0f), 0.05f);
        }
    }
    // The places come back in member-list order, which is Alice, Bob, Carol in the table cases.
    std::vector<int> places() const {
        std::vector<int> found;
        for (const Member& member : host.members) found.push_back(member.place);
        return found;
    }

    RawClient* bob = nullptr;
    RawClient* carol = nullptr;
};

// One scripted action of a table case. `value` means a time, a progress or a number of seconds
// depending on `kind`.
struct MatchStep {
    enum Kind { Finish, KnockOut, Progress, Advance } kind;
    int who = 0;       // member id; Advance: unused
    float value = 0;   // finish time, progress or seconds
    int credited = 0;  // KnockOut: the member credited
};

MatchStep finishes(int who, float time) { return {MatchStep::Finish, who, time, 0}; }
MatchStep knockedOut(int who, int by) { return {MatchStep::KnockOut, who, 0.0f, by}; }
MatchStep reaches(int who, float progress) { return {MatchStep::Progress, who, progress, 0}; }
MatchStep passes(float seconds) { return {MatchStep::Advance, 0, seconds, 0}; }

struct MatchCase {
    const char* what;
    MatchMode mode;
    std::vector<MatchStep> beforeEnd;  // the match still runs after these
    std::vector<MatchStep> ending;     // the last of these ends it
    std::vector<std::string> notices;  // announced to everyone, in order
    std::vector<int> places;           // Alice, Bob, Carol
};

// This makes gtest print only the case description when a parameterized case fails.
void PrintTo(const MatchCase& match, std::ostream* out) { *out << match.what; }

class MatchTable : public MatchNet, public ::testing::WithParamInterface<MatchCase> {
protected:
    // The steps run in order, and each helper except host progress settles before the next step
    // starts.
    void play(const std::vector<MatchStep>& steps) {
        for (const MatchStep& step : steps) {
            switch (step.kind) {
                case MatchStep::Finish: finish(step.who, step.value); break;
                case MatchStep::KnockOut: knockOut(step.who, step.credited); break;
                case MatchStep::Progress: progress(step.who, step.value); break;
                case MatchStep::Advance: advanceKeepingAlive(step.value); break;
            }
        }
    }
};

TEST_P(MatchTable, AnnouncesAndPlacesByTheModesRule) {
    const MatchCase& match = GetParam();
    start(match.mode);
    play(match.beforeEnd);
    // This assert stops the case if a step meant to keep the match going already ended it.
    ASSERT_TRUE(host.running) << "ended too early";
    play(match.ending);
    // The extra settle lets the final broadcasts reach the clients before their inboxes are read.
    settle();
    EXPECT_FALSE(host.running);
    EXPECT_EQ(hostNotices(), match.notices);
    EXPECT_EQ(noticesOf(*bob), match.notices);
    EXPECT_EQ(places(), match.places);

    // The clients hear the result: the final list, then the match is over.
    const std::vector<MessageType> heard = carol->types();
    ASSERT_GE(heard.size(), 2u);
    EXPECT_EQ(heard.back(), MessageType::MatchOver);
    EXPECT_EQ(heard[heard.size() - 2], MessageType::LobbyState);
    const LobbyStateMessage final = carol->last<LobbyStateMessage>(MessageType::LobbyState);
    EXPECT_FALSE(final.running);
    // This indexes match.places by the client's list, so the final list must have the same three
    // members in the same order.
    for (std::size_t i = 0; i < final.members.size(); ++i) EXPECT_EQ(final.members[i].place, match.places[i]);
    int over = 0;
    // Exactly one MatchOver event is expected, so an end that is processed twice fails here.
    for (const LobbyEvent& event : hostEvents) over += event.kind == LobbyEvent::Kind::MatchOver ? 1 : 0;
    EXPECT_EQ(over, 1);
}

// In the first race, Bob's second finish is ignored. In the second, Carol finishes and 29.9 s keep
// it running, and 0.2 s more ends it, with Bob (0.8) placed above Alice (0.3). In the Attack Race,
// progress 0.9, 0.1 and 0.5 give places 1, 3, 2. In Battle, Bob loses his three lives to Alice,
// and a knock-out credited to -1 or to the victim itself is announced as a fall. In the time-up
// case, Bob and Carol have equal records and stay in list order.
INSTANTIATE_TEST_SUITE_P(
    Cases, MatchTable,
    ::testing::Values(
        MatchCase{"the last finish ends a race; a second finish keeps the first place",
                  MatchMode::Race,
                  {finishes(2, 40.0f), finishes(1, 42.5f), finishes(1, 44.0f)},
                  {finishes(0, 50.0f)},
                  {"Carol finished 1st!", "Bob finished 2nd!", "Alice finished 3rd!"},
                  {3, 2, 1}},
        MatchCase{"30 s after one finish the rest are placed by progress",
                  MatchMode::Race,
                  {reaches(0, 0.3f), reaches(1, 0.8f), reaches(2, 0.5f), finishes(2, 61.0f), passes(29.9f)},
                  {passes(0.2f)},
                  {"Carol finished 1st!"},
                  {3, 2, 1}},
        MatchCase{"an Attack Race ends after 300 s by progress",
                  MatchMode::AttackRace,
                  {reaches(0, 0.9f), reaches(1, 0.1f), reaches(2, 0.5f), passes(299.9f)},
                  {passes(0.2f)},
                  {},
                  {1, 3, 2}},
        MatchCase{"Together: one boss win places everyone first",
                  MatchMode::Together,
                  {reaches(1, 0.2f), passes(400.0f)},
                  {finishes(2, 77.0f)},
                  {"Carol beat the chapter boss - chapter cleared together!"},
                  {1, 1, 1}},
        MatchCase{"Battle: knock-outs until one player is left",
                  MatchMode::Battle,
                  {knockedOut(1, 0), knockedOut(1, 0), knockedOut(1, 0), knockedOut(0, -1), knockedOut(2, 1),
                   knockedOut(2, 2)},
                  {knockedOut(2, 2)},
                  {"Alice knocked out Bob!", "Alice knocked out Bob!", "Alice knocked out Bob!  Bob is out!",
                   "Alice fell out of the arena!", "Bob knocked out Carol!", "Carol fell out of the arena!",
                   "Carol fell out of the arena!  Carol is out!"},
                  {1, 2, 3}},
        MatchCase{"Battle time up: equal records keep list order",
                  MatchMode::Battle,
                  {knockedOut(1, 0), knockedOut(2, 0), passes(179.9f)},
                  {passes(0.2f)},
                  {"Alice knocked out Bob!", "Alice knocked out Carol!"},
                  {1, 2, 3}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// A fresh host's first match is number 1. Setting 249 before the next start makes the Start
// message carry 0.
TEST_F(MatchNet, MatchNumbersStartAt1AndWrapAfter249) {
    start(MatchMode::Battle);
    EXPECT_EQ(host.matchNumber, 1);
    // The match is ended first so that startMatch can begin a new one.
    host.endMatch();
    host.matchNumber = 249;
    host.startMatch();
    settle();
    const StartMessage started = bob->last<StartMessage>(MessageType::Start);
    EXPECT_EQ(started.matchNumber, 0);
    EXPECT_EQ(started.seed, host.seed);
    EXPECT_EQ(started.mode, static_cast<int>(MatchMode::Battle));
    EXPECT_EQ(started.mapIndex, 1);
    // Before the start the clients had the fresh list: everyone with three lives.
    const auto heard = bob->types();
    // The LobbyState just before Start is the refreshed member list sent ahead of the match.
    EXPECT_EQ(heard[heard.size() - 2], MessageType::LobbyState);
    EXPECT_EQ(heard.back(), MessageType::Start);
    const LobbyEvent& event = hostEvents.back();
    EXPECT_EQ(event.kind, LobbyEvent::Kind::MatchStart);
    EXPECT_EQ(event.matchNumber, 0);
    EXPECT_EQ(event.seed, host.seed);
}

// Bob's hit at Carol is forwarded with his id as the attacker and the claimed 255 damage replaced
// by 1. Hits at the bot or at the host (id 0) stay on the host as BotHit and HitTaken events. The
// host's own hit goes out to Bob with attacker 0.
TEST_F(MatchNet, HitsReachOnlyTheirVictim) {
    ASSERT_TRUE(host.addBot(5, 1));
    // The bot's id is read from the last member, because addBot appends it.
    const int botId = host.members.back().id;
    start(MatchMode::Battle);

    // The first HitReport field is the hit kind: a report starting with 2 is checked below as
    // hitKind 2.
    bob->send(HitMessage{2, HitReport{3, 255, 0.6f, -0.8f}});  // at Carol, claiming 255 damage
    ASSERT_TRUE(waitFor([&] { return carol->count(MessageType::Hit) == 1; }));
    const RoutedHitMessage routed = carol->last<RoutedHitMessage>(MessageType::Hit);
    EXPECT_EQ(routed.attackerId, 1);
    EXPECT_EQ(routed.hit, (HitReport{3, 1, 0.6f, -0.8f}));

    bob->send(HitMessage{static_cast<int>(botId), HitReport{1, 1, 1.0f, 0.0f}});
    carol->send(HitMessage{0, HitReport{2, 1, 0.0f, 1.0f}});
    host.routeHit(0, 1, 4, 1, -1.0f, 0.0f);  // the host's own attack at Bob
    settle();
    std::vector<LobbyEvent> hits;
    for (const LobbyEvent& event : hostEvents)
        if (event.kind == LobbyEvent::Kind::BotHit || event.kind == LobbyEvent::Kind::HitTaken) hits.push_back(event);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].kind, LobbyEvent::Kind::BotHit);
    EXPECT_EQ(hits[0].targetId, botId);
    EXPECT_EQ(hits[0].attackerId, 1);
    EXPECT_EQ(hits[1].kind, LobbyEvent::Kind::HitTaken);
    EXPECT_EQ(hits[1].attackerId, 2);
    EXPECT_EQ(hits[1].hitKind, 2);
    EXPECT_EQ(bob->count(MessageType::Hit), 1u) << "only the host's own hit";
    EXPECT_EQ(bob->last<RoutedHitMessage>(MessageType::Hit).attackerId, 0);
    // Carol's count is still 1 from the first hit, so nothing new reached her.
    EXPECT_EQ(carol->count(MessageType::Hit), 1u) << "hits at the bot and the host stay on the host";
}

// Someone who joined during the match watches it: their hits and finishes count for nothing.
TEST_F(MatchNet, AMidMatchJoinerHasNoSayInTheMatch) {
    start(MatchMode::Race);
    RawClient& dave = join("Dave");
    // A member who joins while a match runs gets 0 lives.
    EXPECT_EQ(member("Dave")->lives, 0);
    // Clearing here keeps Dave's join traffic out of the checks that follow.
    hostEvents.clear();
    carol->clear();

    dave.send(HitMessage{2, HitReport{1, 1, 1.0f, 0.0f}});
    dave.send(FinishMessage{12.0f});
    bob->send(PingMessage{});
    settle();
    EXPECT_EQ(carol->count(MessageType::Hit), 0u);
    EXPECT_TRUE(hostNotices().empty());
    EXPECT_EQ(member("Dave")->place, 0);
    EXPECT_EQ(host.finishCount, 0);

    // A Battle player who is out has no say either.
    host.endMatch();
    start(MatchMode::Battle);
    for (int i = 0; i < 3; ++i) knockOut(1, 0);
    carol->clear();
    bob->send(HitMessage{2, HitReport{1, 1, 1.0f, 0.0f}});
    settle();
    EXPECT_EQ(carol->count(MessageType::Hit), 0u);
    EXPECT_TRUE(host.running);
}

// One knock-out report sent by `victim`. The expected `notice` is the only one announced when the
// report is accepted.
struct KnockOutCase {
    const char* what;
    int victim;  // the sender
    int credited;
    const char* notice;  // nullptr: refused, nothing changes
};

// Bob (1) and Carol (2) play a Battle in which Carol is already out; Dave (3) joined
// during it and watches. A knock-out counts only when its sender still has lives and
// it credits someone who took part in the match; a refused one changes no count and
// tells no one, however often it comes.
TEST_F(MatchNet, KnockOutsCountOnlyFromPlayersStillInTheBattle) {
    // Carol loses her three lives to Alice before any case runs.
    start(MatchMode::Battle);
    RawClient& dave = join("Dave");
    for (int i = 0; i < 3; ++i) knockOut(2, 0);
    // This array is indexed by member id. Slot 0 is null because the host never sends over a
    // connection, and no case uses victim 0.
    RawClient* senders[] = {nullptr, bob, carol, &dave};
    const KnockOutCase cases[] = {
        {"from a player who is out", 2, 0, nullptr},
        {"from a player who is out, crediting itself", 2, 2, nullptr},
        {"from a spectator", 3, 0, nullptr},
        {"from a spectator, crediting itself", 3, 3, nullptr},
        {"crediting a spectator", 1, 3, nullptr},
        {"a valid one", 1, 0, "Alice knocked out Bob!"},
        {"crediting a player who went out since the hit", 1, 2, "Carol knocked out Bob!"},
        {"crediting someone who left since the hit", 1, 77, "Bob fell out of the arena!  Bob is out!"},
    };
    // Each member's knock-outs, times knocked out and lives, in list order, so before/after rows
    // can be compared whole.
    const auto records = [&] {
        std::vector<std::array<int, 3>> found;
        for (const Member& m : host.members) found.push_back({m.knockOuts, m.timesKnockedOut, m.lives});
        return found;
    };
    for (const KnockOutCase& attempt : cases) {
        SCOPED_TRACE(attempt.what);
        ASSERT_TRUE(host.running);
        const auto before = records();
        hostEvents.clear();
        bob->clear();
        // A refused report is sent 20 times to show that repeats change nothing either. An
        // accepted one is sent once.
        const int times = attempt.notice ? 1 : 20;
        for (int i = 0; i < times; ++i) senders[attempt.victim]->send(KnockOutMessage{attempt.credited});
        settle();
        if (!attempt.notice) {
            EXPECT_EQ(records(), before);
            EXPECT_TRUE(hostNotices().empty());
            EXPECT_EQ(bob->count(MessageType::Notice), 0u);
            continue;
        }
        EXPECT_EQ(hostNotices(), (std::vector<std::string>{attempt.notice}));
        EXPECT_EQ(noticesOf(*bob), (std::vector<std::string>{attempt.notice}));
        // Row 1 of the snapshot is Bob's.
        EXPECT_EQ(member("Bob")->timesKnockedOut, before[1][1] + 1);
        EXPECT_EQ(member("Bob")->lives, before[1][2] - 1);
    }
    // Bob's last life ended the Battle: Alice alone still stands. Three falls at most.
    EXPECT_FALSE(host.running);
    // Alice has 3 knock-outs on Carol plus 1 on Bob. Carol has 1, from the credit given after she
    // was out. Bob lost three lives in the last three cases, and the third of them, credited to
    // the absent id 77, ended the Battle. Dave stays at zeros.
    EXPECT_EQ(records(), (std::vector<std::array<int, 3>>{{4, 0, 3}, {0, 3, 0}, {1, 3, 0}, {0, 0, 0}}));
}

// Adding a bot and then switching to Race removes the bot. The notice goes only to the host's own
// notices, and Bob's list is back to three members.
TEST_F(MatchNet, LeavingBattleWithBotsTellsOnlyTheHost) {
    ASSERT_TRUE(host.addBot(1, 0));
    settle();
    bob->clear();
    hostEvents.clear();
    host.setMatchSettings(static_cast<std::uint8_t>(MatchMode::Race), 0, 0);
    settle();
    EXPECT_EQ(hostNotices(), (std::vector<std::string>{"The bots left - they only play in Battle."}));
    EXPECT_EQ(bob->count(MessageType::Notice), 0u);
    EXPECT_EQ(bob->last<LobbyStateMessage>(MessageType::LobbyState).members.size(), 3u);
}

// A member who leaves a Battle so that only one player can still fight ends it.
TEST_F(MatchNet, ABattleEndsWhenADepartureLeavesOnePlayerStanding) {
    start(MatchMode::Battle);
    for (int i = 0; i < 3; ++i) knockOut(2, 0);  // Carol is out
    ASSERT_TRUE(host.running);
    bob->send(ByeMessage{});
    // This polls until the host has handled Bob's goodbye and ended the match. The two remaining
    // members, Alice and Carol, get places 1 and 2.
    ASSERT_TRUE(waitFor([&] { return !host.running; }));
    EXPECT_EQ(places(), (std::vector<int>{1, 2}));
}

}  // namespace
