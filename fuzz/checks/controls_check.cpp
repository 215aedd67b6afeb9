/*
 * Fuzz check for the controls file reader: it applies the input to default bindings and checks
 * that action names and default keys survive, that every bound key round-trips through its name,
 * that formatting and reparsing reproduces the keys, that loading the file agrees with parsing,
 * and that saving then loading is stable. Each step writes or reads the same file in the data
 * directory, so the steps depend on running in this order.
 */
#include "app/controls/controls.h"
#include "app/controls/key_names.h"
#include "app/data_folder.h"
#include "fuzz/checks/reader_checks.h"
#include "platform/platform.h"

namespace {

controls::Controls defaultControls() {
    controls::Controls bindings;
    bindings.filePath = dataDirectory() + "controls.txt";
    controls::addGameActions(bindings);
    return bindings;
}

// Compares only the bound keys, position by position; names and default keys are checked
// separately.
bool sameKeys(const controls::Controls& a, const controls::Controls& b) {
    if (a.actions.size() != b.actions.size()) return false;
    for (std::size_t i = 0; i < a.actions.size(); ++i)
        if (a.actions[i].keys != b.actions[i].keys) return false;
    return true;
}

std::string checkControlsReader(const std::string& input) {
    const controls::Controls defaults = defaultControls();
    controls::Controls parsed = defaultControls();
    parsed.applyBindings(input);
    if (parsed.actions.size() != defaults.actions.size()) return "the number of actions changed";
    for (std::size_t i = 0; i < parsed.actions.size(); ++i) {
        const controls::Action& action = parsed.actions[i];
        if (action.name != defaults.actions[i].name || action.defaultKeys != defaults.actions[i].defaultKeys)
            return "the file changed " + defaults.actions[i].name + "'s name or default keys";
        // -1 is accepted as an empty slot; any other key must map to a name that maps back to the
        // same code.
        for (const int key : action.keys)
            if (key != -1 && keyCodeFromName(keyName(key)) != key)
                return action.name + " got a key without a name of its own: " + std::to_string(key);
    }

    controls::Controls reread = defaultControls();
    reread.applyBindings(parsed.formatBindings());
    if (!sameKeys(reread, parsed)) return "format and parse disagree on\n" + parsed.formatBindings();

    writeRawFile(parsed.filePath, input);
    controls::Controls loaded = defaultControls();
    loaded.load();
    // An input larger than kMaxReadFileBytes must load as the untouched defaults, not as its
    // parsed bindings.
    if (!sameKeys(loaded, input.size() <= kMaxReadFileBytes ? parsed : defaults))
        return "the loader and the parser disagree";

    if (!parsed.save()) return "saving failed";
    controls::Controls saved = defaultControls();
    saved.load();
    if (!sameKeys(saved, parsed)) return "saved bindings load differently:\n" + parsed.formatBindings();
    return {};
}

}  // namespace

ZD_FUZZ_TARGET(controls, checkControlsReader);
