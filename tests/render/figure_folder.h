#pragma once

#include <filesystem>
#include <string>

#include "platform/platform.h"

// Pictures for people to look at, beside the scenario shots: build/scenario-output/figures
// (the test binary is build/tests/unit_tests).
inline std::string figureFolder() {
    const std::filesystem::path folder = pathFromUtf8(programFolder()).parent_path() / "scenario-output" / "figures";
    std::filesystem::create_directories(folder);
    return utf8FromPath(folder);
}
