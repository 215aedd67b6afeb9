/*
 * Reads up to longest bytes in binary mode, keeps only what was read, and cuts at the first
 * newline; zero or negative limits give empty text.
 */
#include "app/first_line.h"

#include <fstream>

#include "platform/platform.h"

std::string readFirstLine(const std::string& path, long longest) {
    std::ifstream file(pathFromUtf8(path), std::ios::binary);
    if (!file || longest <= 0) return {};
    std::string text(std::size_t(longest), '\0');
    file.read(text.data(), std::streamsize(longest));
    text.resize(std::size_t(file.gcount()));
    const std::size_t end = text.find('\n');
    return end == std::string::npos ? text : text.substr(0, end);
}
