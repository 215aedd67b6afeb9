#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/System/Vector2.hpp>

#include "ui/draw_log.h"

namespace controls {

struct Action {
    std::string name;
    std::string description;
    std::array<int, 3> keys = {-1, -1, -1};
    std::array<int, 3> defaultKeys = {-1, -1, -1};
};

// The fourteen actions in the order setupControls adds them; the input poll reads them by these numbers.
enum ActionIndex : int {
    Forward = 0,
    Back = 1,
    Left = 2,
    Right = 3,
    Jump = 4,
    Spin = 5,
    Ability = 6,
    Transform = 7,
    TurnLeft = 8,
    TurnRight = 9,
    Pause = 10,
    GoldenBreath = 11,
    GoldenFlight = 12,
    GoldenRain = 13,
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
    // True when the action exists and one of its slots holds the key.
    bool actionHasKey(int action, int key) const;

    // The file's text and its reader, apart from the file system.
    std::string formatBindings() const;
    void applyBindings(const std::string& text);

    // The rebinding screen: each handler returns true when the screen is to be left.
    bool onKeyPressed(int key);
    bool onClick(sf::Vector2f point, sf::Vector2f size);
    void onMouseMove(sf::Vector2f point, sf::Vector2f size);
    void onWheel(float delta);
    float rowHeight(sf::Vector2f size) const;
    int visibleRows(sf::Vector2f size) const;
    float rowTop(int row, sf::Vector2f size) const;
    // Draws the screen; without a target only the log (when given) receives the calls.
    void draw(sf::RenderTarget* target, const sf::Font& font, sf::Vector2f size, float time, DrawLog* log = nullptr);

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

private:
    int actionCount() const { return int(actions.size()); }
    bool onActionRow() const { return selectedRow >= 0 && selectedRow < actionCount(); }
    void showMessage(const std::string& text);
    void clearSelectedSlot();
    bool keyWhileWaiting(int key);
    void followSelection();
    // The key box or button under the point as (row, column); false when there is none.
    bool cellAt(sf::Vector2f point, sf::Vector2f size, int& row, int& column) const;
};

// The game's fourteen actions with their default keys, in ActionIndex order, and the footer note.
void addGameActions(Controls& controls);

// A rectangle with a 2-pixel outline.
void drawBox(sf::RenderTarget* target, sf::Vector2f position, sf::Vector2f size, sf::Color fill, sf::Color outline,
             DrawLog* log = nullptr);
// A text with a dark outline from size 18 up; centred texts are moved left by half their width.
void drawLabel(sf::RenderTarget* target, const sf::Font& font, const std::string& text, sf::Vector2f position,
               unsigned characterSize, sf::Color colour, bool centred, DrawLog* log = nullptr);

}  // namespace controls
