/*
 * Fuzz check of the settings reader: parsed volumes stay in 0..100, format and parse round-trip,
 * loading the raw file matches the parse, and saved settings load back unchanged.
 */
#include "app/settings.h"
#include "fuzz/checks/reader_checks.h"
#include "platform/platform.h"

namespace {

std::string checkSettingsReader(const std::string& input) {
    const Settings parsed = parseSettings(input);
    if (parsed.musicVolume < 0 || parsed.musicVolume > 100 || parsed.soundVolume < 0 || parsed.soundVolume > 100)
        return "a volume outside 0..100: " + formatSettings(parsed);
    if (parseSettings(formatSettings(parsed)) != parsed) return "format and parse disagree on " + formatSettings(parsed);

    writeRawFile(settingsFilePath(), input);
    // The check expects a file over kMaxReadFileBytes to load as default Settings, not as its
    // parse.
    const Settings expected = input.size() <= kMaxReadFileBytes ? parsed : Settings{};
    if (loadSettings() != expected) return "the loader and the parser disagree";

    if (!parsed.saveSettings()) return "saving failed";
    if (loadSettings() != parsed) return "saved settings load differently: " + formatSettings(parsed);
    return {};
}

}  // namespace

ZD_FUZZ_TARGET(settings, checkSettingsReader);
