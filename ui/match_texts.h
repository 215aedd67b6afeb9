#pragma once

#include <string>
#include <vector>

#include "multiplayer/match_mode.h"
#include "multiplayer/member.h"

// Texts the multiplayer screens and the match HUD share.

// One sentence on how a mode is played.
const std::string& modeBlurb(MatchMode mode);
// "st", "nd", "rd" or "th".
std::string ordinalSuffix(int n);
// "1st", "2nd", ..., or "-" for a member without a place.
std::string placeText(int place);
// A race finish as minutes, seconds and hundredths; "didn't finish" without one. A time from
// a peer is capped at 99:59.99 so that it always fits.
std::string finishTimeText(float seconds);
// Whole seconds as minutes and seconds.
std::string clockText(int seconds);
// Up to three full stops, one more three times a second.
std::string waitingDots(float animClock);
// Whole seconds of a float clock rounded up, kept inside 0..limit (NaN gives 0).
int ceilSeconds(float seconds, int limit);

// Members by place, placed ones first and ties in list order.
std::vector<mp::Member> sortResultsByPlace(std::vector<mp::Member> members);
