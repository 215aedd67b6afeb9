/*
 * Fuzz check of the relic mask reader: parsing and formatting must round-trip, loading the raw
 * file from slot 1 must match the parse, and a saved mask must load back unchanged.
 */
#include "app/save_slot.h"
#include "fuzz/checks/reader_checks.h"
#include "platform/platform.h"

namespace {

std::string checkRelicReader(const std::string& input) {
    const std::int64_t parsed = parseRelicMask(input);
    if (parseRelicMask(std::to_string(parsed)) != parsed) return "format and parse disagree on " + std::to_string(parsed);

    writeRawFile(relicFilePath(1), input);
    // The check expects a file over kMaxReadFileBytes to load as mask 0.
    const std::int64_t expected = input.size() <= kMaxReadFileBytes ? parsed : 0;
    if (loadRelicMask(1) != expected) return "the loader and the parser disagree";

    if (!saveRelicMask(1, parsed)) return "saving failed";
    if (loadRelicMask(1) != parsed) return "a saved mask loads differently: " + std::to_string(parsed);
    return {};
}

}  // namespace

ZD_FUZZ_TARGET(relics, checkRelicReader);
