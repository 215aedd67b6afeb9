#pragma once

#include <string>

// One region of the chapter shown on the region select screen: its name and the
// name of its kind ("Journey", "Puzzle", ...).
struct RegionChoice {
    std::string name;
    std::string kindName;
};
