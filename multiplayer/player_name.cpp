/*
 * Loads and saves the local player's name. In test mode it comes from an environment variable;
 * otherwise it is the first line of a file in the data folder. commitPlayerName ends name editing,
 * stores the cleaned name and passes the current hero on to the lobby.
 */
#include <random>

#include "app/data_folder.h"
#include "app/first_line.h"
#include "app/zirodarezaduza.h"
#include "content/hero_table.h"
#include "multiplayer/player_names.h"
#include "platform/platform.h"

namespace {

std::string playerNameFilePath() { return dataDirectory() + "player_name.txt"; }

// "Player" and a number from 100 to 999 that no seeded generator repeats.
std::string madeUpPlayerName() {
    std::random_device source;
    const std::uint32_t draw = source();
    // draw % 900 lies in 0..899, and adding 100 gives 100..999; a draw of 1234 gives 334 + 100, so
    // the name is "Player434".
    return "Player" + std::to_string(draw % 900 + 100);
}

}  // namespace

void ZiroDarezaduza::loadPlayerName() {
    if (testMode) {
        const std::string name = getEnv("VAVEZE_NAME");
        playerName = mp::cleanPlayerName(name.empty() ? std::string("Tester") : name);
        return;
    }
    const std::string line = readFirstLine(playerNameFilePath());
    // A line that is empty after trimming gets a made-up name instead of cleanPlayerName's fixed
    // "Player".
    playerName = mp::trimWhitespace(line).empty() ? madeUpPlayerName() : mp::cleanPlayerName(line);
}

void ZiroDarezaduza::commitPlayerName() {
    // Only an active name edit (mode 1) is cleaned and saved; any other entry mode is just reset
    // to 0.
    if (textEntryMode == 1) {
        playerName = mp::cleanPlayerName(playerName);
        // A failed write keeps the name for this run.
        if (!testMode) writeFileAtomically(playerNameFilePath(), playerName);
        lobby.setHero(clampedHeroIndex(playerHero));
    }
    textEntryMode = 0;
}
