/*
 * Ranks lobby members by the mode's comparator and formats places as text. rankMembers
 * stable-sorts a list of indexes, not the members themselves, then writes 1-based places back, so
 * the member list keeps its order.
 */
#include "multiplayer/match_ranking.h"

#include <algorithm>
#include <numeric>

namespace mp {

namespace {

bool ranksBeforeInBattle(const Member& a, const Member& b) {
    if (a.lives != b.lives) return a.lives > b.lives;
    if (a.knockOuts != b.knockOuts) return a.knockOuts > b.knockOuts;
    // With lives and knock-outs equal, fewer times knocked out ranks first.
    return a.timesKnockedOut < b.timesKnockedOut;
}

bool ranksBeforeInRace(const Member& a, const Member& b) {
    const bool aPlaced = a.place > 0;
    const bool bPlaced = b.place > 0;
    // A member with a place above 0 counts as a finisher and ranks before every non-finisher.
    if (aPlaced != bPlaced) return aPlaced;
    if (aPlaced) return a.place < b.place;
    return a.progress > b.progress;
}

}  // namespace

void rankMembers(std::vector<Member>& members, MatchMode mode) {
    std::vector<std::size_t> order(members.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    const auto ranksBefore = mode == MatchMode::Battle ? ranksBeforeInBattle : ranksBeforeInRace;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return ranksBefore(members[a], members[b]); });
    // Places are written only after sorting, because the race comparator reads the earlier place
    // values.
    for (std::size_t position = 0; position < order.size(); ++position)
        members[order[position]].place = static_cast<int>(position) + 1;
}

std::string placeText(int place) {
    const char* suffix = "th";
    // Only 1, 2 and 3 get their own suffix, so 11 gives "11th", 21 gives "21th", and 0 gives
    // "0th".
    if (place == 1) suffix = "st";
    if (place == 2) suffix = "nd";
    if (place == 3) suffix = "rd";
    return std::to_string(place) + suffix;
}

}  // namespace mp
