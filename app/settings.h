#pragma once

#include <string>

struct Settings {
    int musicVolume = 70;
    int soundVolume = 70;
    bool fullscreen = false;
    bool debugMode = false;

    // Writes settings.txt; false when the file could not be replaced.
    bool saveSettings() const;

    bool operator==(const Settings&) const = default;
};

std::string settingsFilePath();
Settings loadSettings();

// The settings file's text and its reader, apart from the file system.
std::string formatSettings(const Settings& settings);
Settings parseSettings(const std::string& text);
