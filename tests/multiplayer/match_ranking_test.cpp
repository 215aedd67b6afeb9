/*
 * Checks rankMembers, which writes a place into each member without reordering the list, for
 * Battle and for the race-style modes, and also checks placeText and makeDiscoveryDatagram. Battle
 * cases are data rows run through one parameterized test. The race modes share one table that is
 * checked for three modes.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "multiplayer/discovery_datagram.h"
#include "multiplayer/match_ranking.h"

using namespace mp;

namespace {

// Inputs of one member for a Battle case.
struct BattleLine {
    const char* name;
    int lives;
    int knockOuts;
    int timesKnockedOut;
};

struct BattleRankCase {
    const char* what;
    std::vector<BattleLine> members;
    std::vector<int> places;  // in list order
};

// Lets gtest show a failing case by its description.
void PrintTo(const BattleRankCase& rankCase, std::ostream* out) { *out << rankCase.what; }

class BattleRanking : public ::testing::TestWithParam<BattleRankCase> {};

// In the first case, lives of 1, 3 and 2 put A third, B first and C second, even though A has the
// most knock-outs.
TEST_P(BattleRanking, PlacesFollowLivesThenKnockOutsThenFewerTimesOut) {
    std::vector<Member> members;
    for (const BattleLine& line : GetParam().members) {
        Member member;
        member.name = line.name;
        member.lives = line.lives;
        member.knockOuts = line.knockOuts;
        member.timesKnockedOut = line.timesKnockedOut;
        members.push_back(member);
    }
    rankMembers(members, MatchMode::Battle);
    for (std::size_t i = 0; i < members.size(); ++i) {
        EXPECT_EQ(members[i].place, GetParam().places[i]) << members[i].name;
        EXPECT_EQ(members[i].name, GetParam().members[i].name) << "the list keeps its order";
    }
}

// Cases are named Case0 to Case4 by index; in the last case Watcher and Out tie on lives and
// knock-outs, and Watcher wins on fewer times out.
INSTANTIATE_TEST_SUITE_P(
    Cases, BattleRanking,
    ::testing::Values(
        BattleRankCase{"more lives first", {{"A", 1, 5, 2}, {"B", 3, 0, 0}, {"C", 2, 0, 1}}, {3, 1, 2}},
        BattleRankCase{"equal lives: more knock-outs", {{"A", 2, 1, 1}, {"B", 2, 3, 1}}, {2, 1}},
        BattleRankCase{"equal lives and knock-outs: fewer times out", {{"A", 0, 1, 4}, {"B", 0, 1, 3}}, {2, 1}},
        BattleRankCase{"all equal: list order", {{"A", 1, 1, 2}, {"B", 1, 1, 2}, {"C", 1, 1, 2}}, {1, 2, 3}},
        BattleRankCase{"a watcher who joined mid-match ranks by the same rule",
                       {{"Out", 0, 0, 3}, {"Watcher", 0, 0, 0}, {"Winner", 3, 2, 0}},
                       {3, 2, 1}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// Lines with place 0 are ranked after the finishers, by progress from high to low: places 1 and 2
// keep theirs, 0.9 takes 3, and the two 0.4 lines take 4 and 5.
TEST(RaceRanking, FinishersByPlaceThenTheRestByProgress) {
    struct Line {
        int place;
        float progress;
    };
    const std::vector<Line> lines = {{0, 0.4f}, {2, 0.1f}, {0, 0.9f}, {1, 0.2f}, {0, 0.4f}};
    std::vector<Member> members;
    for (const Line& line : lines) {
        Member member;
        member.place = line.place;
        member.progress = line.progress;
        members.push_back(member);
    }
    for (const MatchMode mode : {MatchMode::Race, MatchMode::AttackRace, MatchMode::Together}) {
        std::vector<Member> ranked = members;
        rankMembers(ranked, mode);
        std::vector<int> places;
        for (const Member& member : ranked) places.push_back(member.place);
        // Equal progress keeps list order: the first 0.4 before the second.
        EXPECT_EQ(places, (std::vector<int>{4, 2, 3, 1, 5})) << modeName(mode);
    }
}

// Only 1, 2 and 3 get special suffixes, so 11 and 21 both end in th.
TEST(PlaceText, SuffixesFollowTheGamesPlainRule) {
    const std::vector<std::pair<int, const char*>> cases = {
        {1, "1st"}, {2, "2nd"}, {3, "3rd"}, {4, "4th"}, {6, "6th"}, {11, "11th"}, {21, "21th"}};
    for (const auto& [place, text] : cases) EXPECT_EQ(placeText(place), text);
}

// Four newline-joined lines; the second goes from 47797 to 47800 as the first argument goes from 0
// to 3, and the last is the count over 6.
TEST(DiscoveryDatagram, FourLinesWithoutAFinalLineEnd) {
    EXPECT_EQ(makeDiscoveryDatagram(0, "Alice", 1), "zirodarezaduza 2\n47797\nAlice\n1/6");
    EXPECT_EQ(makeDiscoveryDatagram(3, "Bob", 6), "zirodarezaduza 2\n47800\nBob\n6/6");
}

}  // namespace
