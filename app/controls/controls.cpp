/*
 * Keeps the bindable actions, each with three key slots and their defaults, and converts them to
 * and from a text file of "name=key|key|key" lines through the key-name table. activate and
 * assignKey change bindings for the rebinding screen and save the file after each change.
 * assignKey keeps any one key on at most one slot across all actions.
 */
#include "app/controls/controls.h"

#include <algorithm>
#include <sstream>

#include "app/controls/key_names.h"
#include "app/data_folder.h"
#include "platform/platform.h"

namespace controls {

namespace {

constexpr float kMessageTime = 2.5f;

// Splits at '|' into at most three tokens, and an empty or unknown name gives -1: "W|Up" yields
// the W and Up codes and -1, "" yields all -1, and tokens after the third are ignored.
std::array<int, 3> parseSlots(const std::string& value) {
    std::array<int, 3> keys = {-1, -1, -1};
    std::size_t start = 0;
    for (int slot = 0; slot < 3 && start <= value.size(); ++slot) {
        const std::size_t bar = value.find('|', start);
        const std::string token = value.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
        keys[slot] = token.empty() ? -1 : keyCodeFromName(token);
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    return keys;
}

}  // namespace

int Controls::addAction(const std::string& name, const std::string& description, const std::vector<int>& keys) {
    Action action;
    action.name = name;
    action.description = description;
    // Keys past the third are dropped and missing slots stay -1; the result also becomes the
    // defaults that a reset restores.
    for (std::size_t slot = 0; slot < 3 && slot < keys.size(); ++slot) action.keys[slot] = keys[slot];
    action.defaultKeys = action.keys;
    actions.push_back(action);
    return int(actions.size()) - 1;
}

std::string Controls::formatBindings() const {
    std::string text;
    for (const Action& action : actions) {
        text += action.name + "=";
        for (int slot = 0; slot < 3; ++slot) {
            if (slot > 0) text += "|";
            // An empty slot leaves nothing between its bars, as in "Jump=Space||".
            if (action.keys[slot] != -1) text += keyName(action.keys[slot]);
        }
        text += "\n";
    }
    return text;
}

void Controls::applyBindings(const std::string& text) {
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // A trailing carriage return is stripped so files with CRLF line endings still match
        // names.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::size_t equals = line.find('=');
        if (line.empty() || equals == std::string::npos) continue;
        const std::string name = line.substr(0, equals);
        const std::string value = line.substr(equals + 1);
        // Lines naming no action change nothing; when a name repeats, the last line wins.
        for (Action& action : actions)
            if (action.name == name) action.keys = parseSlots(value);
    }
}

void Controls::load() {
    const std::optional<std::string> text = readSmallFile(filePath);
    // Without a readable file the default keys stay.
    if (text) applyBindings(*text);
}

bool Controls::save() const { return saveDataFile(filePath, formatBindings()); }

bool Controls::activate() {
    // On an action row activate only starts waiting for the new key. On the button row column 1
    // (Back) leaves the screen and column 0 resets every action to its defaults.
    if (selectedRow >= 0 && selectedRow < int(actions.size())) {
        waitingForKey = true;
        return false;
    }
    if (selectedColumn == 1) return true;
    for (Action& action : actions) action.keys = action.defaultKeys;
    save();
    message = "Back to the default keys";
    messageTimer = kMessageTime;
    return false;
}

bool Controls::actionHasKey(int action, int key) const {
    if (key == -1 || action < 0 || action >= int(actions.size())) return false;
    const std::array<int, 3>& keys = actions[action].keys;
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

void Controls::assignKey(int row, int slot, int key) {
    if (row < 0 || row >= int(actions.size()) || slot < 0 || slot >= 3) return;
    for (int r = 0; r < int(actions.size()); ++r) {
        for (int s = 0; s < 3; ++s) {
            // Every other slot holding the key is emptied, and a notice is set when that slot
            // belongs to another action.
            if ((r == row && s == slot) || actions[r].keys[s] != key) continue;
            actions[r].keys[s] = -1;
            if (r != row) {
                message = keyName(key) + " was taken off " + actions[r].name;
                messageTimer = kMessageTime;
            }
        }
    }
    actions[row].keys[slot] = key;
    // The "taken off" notice, when it is showing, is kept in place of the usual confirmation.
    if (messageTimer > 0.0f && message.size() > 8 && message.find("taken off") != std::string::npos) {
        save();
        return;
    }
    message = actions[row].name + ": " + keyName(key);
    messageTimer = kMessageTime;
    save();
}

}  // namespace controls
