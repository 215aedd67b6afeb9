/*
 * Writes raw bytes to a file, so checks can replay input through file loaders.
 */
#include <fstream>

#include "fuzz/checks/reader_checks.h"

void writeRawFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}
