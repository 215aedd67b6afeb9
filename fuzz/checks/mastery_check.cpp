/*
 * Fuzz check for the mastery file: it parses the input into one experience value per hero, then
 * checks that the count holds, that no value is negative, that formatting and reparsing reproduces
 * the values, that the file loader agrees with the parser, and that saving then loading is stable.
 */
#include "app/data_folder.h"
#include "content/hero_table.h"
#include "fuzz/checks/reader_checks.h"
#include "gameplay/mastery.h"
#include "platform/platform.h"

namespace {

std::string checkMasteryReader(const std::string& input) {
    const std::size_t heroes = std::size_t(heroCount());
    std::vector<int> parsed(heroes, 0);
    parseMastery(input, parsed);
    if (parsed.size() != heroes) return "the number of heroes changed";
    for (const int experience : parsed)
        if (experience < 0) return "negative experience: " + formatMastery(parsed);

    std::vector<int> reread(heroes, 0);
    parseMastery(formatMastery(parsed), reread);
    if (reread != parsed) return "format and parse disagree on " + formatMastery(parsed);

    const std::string path = masteryFilePath(false);
    writeRawFile(path, input);
    std::vector<int> loaded(heroes, 0);
    readMasteryFile(path, loaded);
    // An input larger than kMaxReadFileBytes must load as all zeros, not as its parsed values.
    if (loaded != (input.size() <= kMaxReadFileBytes ? parsed : std::vector<int>(heroes, 0)))
        return "the loader and the parser disagree";

    if (!saveDataFile(path, formatMastery(parsed))) return "saving failed";
    std::vector<int> saved(heroes, 0);
    readMasteryFile(path, saved);
    if (saved != parsed) return "saved experience loads differently: " + formatMastery(parsed);
    return {};
}

}  // namespace

ZD_FUZZ_TARGET(mastery, checkMasteryReader);
