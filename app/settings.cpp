/*
 * Keeps the four settings as one line of numbers in settings.txt. Reading fills in missing values
 * and clamps both volumes to 0-100.
 */
#include "app/settings.h"

#include <algorithm>
#include <sstream>

#include "app/data_folder.h"
#include "platform/platform.h"

std::string settingsFilePath() { return dataDirectory() + "settings.txt"; }

std::string formatSettings(const Settings& settings) {
    std::ostringstream out;
    out << settings.musicVolume << ' ' << settings.soundVolume << ' ' << (settings.fullscreen ? 1 : 0) << ' '
        << (settings.debugMode ? 1 : 0);
    return out.str();
}

Settings parseSettings(const std::string& text) {
    Settings settings;
    std::istringstream in(text);
    in >> settings.musicVolume >> settings.soundVolume >> settings.fullscreen;
    if (in) {
        // Text without the fourth number leaves debug mode off.
        if (!(in >> settings.debugMode)) settings.debugMode = false;
    }
    // An out-of-range volume such as 150 is stored as 100.
    settings.musicVolume = std::clamp(settings.musicVolume, 0, 100);
    settings.soundVolume = std::clamp(settings.soundVolume, 0, 100);
    return settings;
}

Settings loadSettings() {
    const std::optional<std::string> text = readSmallFile(settingsFilePath());
    // With no file, the defaults apply: both volumes at 70, windowed, debug mode off.
    return text ? parseSettings(*text) : Settings{};
}

bool Settings::saveSettings() const { return saveDataFile(settingsFilePath(), formatSettings(*this)); }
