#include "platform/platform.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

std::vector<std::string> splitPathList(const std::string& text) {
#ifdef _WIN32
    const char separator = ';';
#else
    const char separator = ':';
#endif
    std::vector<std::string> paths;
    std::string current;
    for (const char c : text) {
        if (c == separator) {
            if (!current.empty()) paths.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty()) paths.push_back(current);
    return paths;
}

}  // namespace

std::string getEnv(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    return value ? std::string(value) : std::string();
}

std::string programFolder() {
#ifdef _WIN32
    wchar_t buffer[MAX_PATH + 1] = {};
    const DWORD length = GetModuleFileNameW(nullptr, buffer, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return {};
    return fs::path(buffer).parent_path().string();
#else
    std::error_code error;
    const fs::path exe = fs::read_symlink("/proc/self/exe", error);
    if (error) return {};
    return exe.parent_path().string();
#endif
}

bool enterProgramFolder() {
    const std::string folder = programFolder();
    if (folder.empty()) return false;
    std::error_code error;
    fs::current_path(folder, error);
    return !error;
}

std::string userDataRoot() {
    const std::string appData = getEnv("APPDATA");
    if (!appData.empty()) return appData;
#ifdef _WIN32
    return {};
#else
    const std::string xdgData = getEnv("XDG_DATA_HOME");
    if (!xdgData.empty()) return xdgData;
    const std::string home = getEnv("HOME");
    if (!home.empty()) return home + "/.local/share";
    return {};
#endif
}

char dataPathSeparator() {
#ifdef _WIN32
    return '\\';
#else
    return '/';
#endif
}

void makeFolders(const std::string& path) {
    std::error_code error;
    fs::create_directories(fs::path(path), error);
}

std::vector<std::string> uiFontCandidates() {
    const std::string override = getEnv("ZD_FONT_PATH");
    if (!override.empty()) return splitPathList(override);
#ifdef _WIN32
    return {"C:/Windows/Fonts/arialbd.ttf", "C:/Windows/Fonts/arial.ttf"};
#else
    return {"/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf",
            "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
            "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
#endif
}

bool writeFileAtomically(const std::string& path, const std::string& contents) {
    const std::string temporary = path + ".tmp";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) return false;
    bool written = std::fwrite(contents.data(), 1, contents.size(), file) == contents.size();
    written = std::fflush(file) == 0 && written;
#ifndef _WIN32
    written = ::fsync(::fileno(file)) == 0 && written;
#endif
    written = std::fclose(file) == 0 && written;
    std::error_code error;
    if (!written) {
        fs::remove(temporary, error);
        return false;
    }
    fs::rename(temporary, path, error);
    if (error) {
        fs::remove(temporary, error);
        return false;
    }
    return true;
}

bool removeFile(const std::string& path) {
    std::error_code error;
    fs::remove(path, error);
    return !error;
}

int padButtonNumber(unsigned rawButton) {
#ifdef _WIN32
    return rawButton < 10 ? int(rawButton) : -1;
#else
    // Linux's joystick interface numbers the xpad buttons in key-code order, with
    // Guide (8) between Start and the stick presses.
    if (rawButton < 8) return int(rawButton);
    if (rawButton == 9 || rawButton == 10) return int(rawButton) - 1;
    return -1;
#endif
}

float padHatUpSign() {
#ifdef _WIN32
    return 1.0f;  // the hat's angle turned into a cosine: up is +100
#else
    return -1.0f;  // the kernel's hat value passed through: up is -1
#endif
}
