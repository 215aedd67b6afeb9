/*
 * Lists interface names by reading the Linux table of per-interface counters as one string and
 * keeping the text before the colon on each data line; Windows gets an empty list.
 */
#include "platform/network_interfaces.h"

#include <fstream>
#include <iterator>
#include <sstream>

namespace {

std::string trimBlanks(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const std::size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

}  // namespace

std::vector<std::string> parseInterfaceTable(const std::string& table) {
    std::vector<std::string> names;
    std::istringstream lines(table);
    for (std::string line; std::getline(lines, line);) {
        // The two heading lines hold '|' where the interface lines hold "name:".
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos || line.find('|') != std::string::npos) continue;
        // A line such as "  eth0: 1234 56 ..." gives "eth0"; a line with only blanks before its
        // colon is skipped.
        const std::string name = trimBlanks(line.substr(0, colon));
        if (!name.empty()) names.push_back(name);
    }
    return names;
}

std::vector<std::string> networkInterfaceNames() {
#ifdef _WIN32
    return {};
#else
    // /proc/self/net follows the reading process's network namespace (/sys/class/net does not).
    std::ifstream file("/proc/self/net/dev");
    // An unreadable table reads as no interfaces at all.
    if (!file) return {};
    const std::string table{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    return parseInterfaceTable(table);
#endif
}
