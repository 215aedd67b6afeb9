/*
 * Builds the short strings that the multiplayer screens and HUD share: mode blurbs, ordinal
 * places, race times, clocks, animated waiting dots, a bounded seconds countdown and the
 * place-ordered result list. Every function is a pure formatter on its arguments, with no state
 * kept between calls. Out-of-range or non-finite inputs fall back to fixed results such as the
 * last blurb, "-", "didn't finish" or 0.
 */
#include "ui/match_texts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace {

constexpr float kLongestFinish = 5999.99f;
// Sort key given to members with no place, so they come after every member placed 1 to 98.
constexpr int kUnplaced = 99;

int sortPlace(const mp::Member& member) { return member.place > 0 ? member.place : kUnplaced; }

}  // namespace

const std::string& modeBlurb(MatchMode mode) {
    static const std::array<std::string, 4> blurbs = {
        "Play a chapter together, each on your own screen.",
        "Race through a course. First to the goal wins!",
        "Stomp, spin and blast each other in an arena. Last one standing wins!",
        "Race to the goal - and knock the other racers into a spin on the way!",
    };
    // A mode past the fourth entry reuses the last blurb rather than reading past the array.
    return blurbs[std::min<std::size_t>(std::size_t(mode), blurbs.size() - 1)];
}

std::string ordinalSuffix(int n) {
    switch (n) {
    case 1: return "st";
    case 2: return "nd";
    case 3: return "rd";
    default: return "th";
    }
}

std::string placeText(int place) { return place > 0 ? std::to_string(place) + ordinalSuffix(place) : "-"; }

std::string finishTimeText(float seconds) {
    // Written as a negated comparison so that NaN, zero and negative times all take the "didn't
    // finish" branch.
    if (!(seconds > 0.0f)) return "didn't finish";
    // Works in whole hundredths; 75.5 s gives t = 7550, printed as 7550/6000 = 1 minute, 75 % 60 =
    // 15 seconds and 50 hundredths, so "1:15.50".
    const int t = int(std::min(seconds, kLongestFinish) * 100.0f);
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d.%02d", t / 6000, t / 100 % 60, t % 100);
    return text;
}

std::string clockText(int seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d", seconds / 60, seconds % 60);
    return text;
}

std::string waitingDots(float animClock) {
    // Three steps a second cycle through 0 to 3 dots: animClock 1.2 gives floor(3.6) = 3, so
    // "...", and 1.4 gives 4, which wraps to "".
    const float steps = std::floor(3.0f * animClock);
    const float n = std::isfinite(steps) ? std::fmod(steps, 4.0f) : 0.0f;
    // fmod keeps the sign of a negative clock, so -1 becomes 3 here; a non-finite clock shows no
    // dots.
    return std::string(std::size_t(n < 0.0f ? n + 4.0f : n), '.');
}

int ceilSeconds(float seconds, int limit) {
    const float up = std::ceil(seconds);
    if (!(up > 0.0f)) return 0;
    // The limit is compared as a float before the int conversion, so a huge value never overflows
    // int; 2.1 s with limit 5 gives 3.
    return up >= float(limit) ? limit : int(up);
}

std::vector<mp::Member> sortResultsByPlace(std::vector<mp::Member> members) {
    // stable_sort keeps lobby order among members with equal keys, including all the unplaced
    // ones.
    std::stable_sort(members.begin(), members.end(),
                     [](const mp::Member& a, const mp::Member& b) { return sortPlace(a) < sortPlace(b); });
    return members;
}
