#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

// Points APPDATA (and a test run's output) at one scratch folder for the whole benchmark
// run, so the game's files stay out of the user's own data folder. Returns the folder.
inline const std::string& useScratchDataFolder() {
    static std::string root;
    if (root.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "zd-bench-XXXXXX").string();
        root = mkdtemp(pattern.data());
        setenv("APPDATA", root.c_str(), 1);
        setenv("VAVEZE_OUT", root.c_str(), 1);
    }
    return root;
}
