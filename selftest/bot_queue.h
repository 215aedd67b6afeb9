#pragma once

#include <deque>
#include <string>

// The chapters the "bot" run plays, front first: FROM..TO-1, or the comma-separated LIST
// when it is not empty (an empty piece reads as 0, a trailing comma adds nothing, repeats
// play again). Every chapter is clamped to 0..19 and the range to 0..20, so a report always
// names a chapter that exists and no range can grow without bound.
std::deque<int> botChapterQueue(int from, int to, const std::string& list);
