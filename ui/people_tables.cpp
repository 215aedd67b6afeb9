/*
 * Maps a people index to its display name and its one-line blurb. Both lookups share a single
 * clamped index, so the two tables must stay the same length and in the same order.
 */
#include "ui/people_tables.h"

#include <algorithm>
#include <array>

namespace {

const std::array<std::string, 5> kPeopleNames = {"Dulk", "Olth", "Qwel", "Fask", "Tusp"};

const std::array<std::string, 5> kPeopleBlurbs = {
    "Heroes of the first world. Their bodies have as many sides as their hearts have stubbornness.",
    "Once the Dulk's rivals, now their friends. Quick, clever and a little bit chaotic.",
    "The sea people of Tidebreak Reef. Smooth as drops of water, they sing to the tide.",
    "The storm people of Storm Spire. Spiky as lightning, they never stand still.",
    "The clockwork people of the Citadel. Every tooth of their cogs keeps perfect time.",
};

// Clamps instead of failing: -3 reads entry 0 and 7 reads entry 4, so a bad index shows the first
// or last people.
std::size_t peopleIndex(int people) { return std::size_t(std::clamp(people, 0, int(kPeopleNames.size()) - 1)); }

}  // namespace

const std::string& peopleNames(int people) { return kPeopleNames[peopleIndex(people)]; }

const std::string& peopleBlurbs(int people) { return kPeopleBlurbs[peopleIndex(people)]; }
