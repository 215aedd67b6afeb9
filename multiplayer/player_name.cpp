#include <fstream>
#include <random>

#include "app/data_folder.h"
#include "app/zirodarezaduza.h"
#include "content/hero_table.h"
#include "multiplayer/player_names.h"
#include "platform/platform.h"

namespace {

// More than any name needs: a first line longer than this is read only this far.
constexpr std::streamsize kLongestLineRead = 4096;

std::string playerNameFilePath() { return dataDirectory() + "player_name.txt"; }

// The file's first line without its line end; empty when the file cannot be opened.
std::string readFirstLine(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return {};
    std::string text(std::size_t(kLongestLineRead), '\0');
    file.read(text.data(), kLongestLineRead);
    text.resize(std::size_t(file.gcount()));
    const std::size_t end = text.find('\n');
    return end == std::string::npos ? text : text.substr(0, end);
}

// "Player" and a number from 100 to 999 that no seeded generator repeats.
std::string madeUpPlayerName() {
    std::random_device source;
    const std::uint32_t draw = source();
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
    playerName = mp::trimWhitespace(line).empty() ? madeUpPlayerName() : mp::cleanPlayerName(line);
}

void ZiroDarezaduza::commitPlayerName() {
    if (textEntryMode == 1) {
        playerName = mp::cleanPlayerName(playerName);
        // A failed write keeps the name for this run.
        if (!testMode) writeFileAtomically(playerNameFilePath(), playerName);
        lobby.setHero(clampedHeroIndex(playerHero));
    }
    textEntryMode = 0;
}
