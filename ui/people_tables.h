#pragma once

#include <string>

// The five peoples' names and blurbs; the index is clamped to 0..4.
const std::string& peopleNames(int people);
const std::string& peopleBlurbs(int people);
