#pragma once

#include <string>
#include <vector>

// The four pages of the true ending.
const std::vector<std::string>& endingLines();
