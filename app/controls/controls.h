#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include <SFML/System/Vector2.hpp>

namespace controls {

struct Action {
    std::string name;
    std::string description;
    std::array<int, 3> keys = {-1, -1, -1};
    std::array<int, 3> defaultKeys = {-1, -1, -1};
};

// Key bindings of the named game actions and the state of their rebinding screen.
class Controls {
public:
    int addAction(const std::string& name, const std::string& description, const std::vector<int>& keys);
    void load();
    bool save() const;
    // Acts on the selected cell of the screen; true when the screen is to be left.
    bool activate();
    void assignKey(int row, int slot, int key);

    // The file's text and its reader, apart from the file system.
    std::string formatBindings() const;
    void applyBindings(const std::string& text);

    std::vector<Action> actions;
    std::string filePath;
    std::function<bool()> activePredicate = [] { return true; };
    int selectedRow = 0;
    int selectedColumn = 0;
    int scrollRow = 0;
    sf::Vector2f layoutSize{960.0f, 540.0f};
    std::string footerNote;
    bool waitingForKey = false;
    std::string message;
    float messageTimer = 0.0f;
};

}  // namespace controls
