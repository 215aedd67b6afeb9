#pragma once

#include <fstream>
#include <string>
#include <vector>

// Every line of a text file, without line ends; none when it cannot be opened.
inline std::vector<std::string> fileLines(const std::string& path) {
    std::ifstream file(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    return lines;
}
