#pragma once

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

#include "platform/platform.h"

// A new folder under the system's temporary folder, named prefix and six random letters; its
// path as UTF-8, as the game's paths are.
inline std::string makeTempFolder(const std::string& prefix) {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device random;
    for (;;) {
        std::string name = prefix;
        for (int i = 0; i < 6; ++i) name += kLetters[random() % (sizeof kLetters - 1)];
        const std::filesystem::path folder = std::filesystem::temp_directory_path() / pathFromUtf8(name);
        if (std::filesystem::create_directory(folder)) return utf8FromPath(folder);
    }
}

// A fresh temporary folder for the life of the object, removed with everything in it after.
class TempFolder {
public:
    explicit TempFolder(const std::string& prefix) : path_(makeTempFolder(prefix)) {}
    ~TempFolder() {
        std::error_code error;
        std::filesystem::remove_all(pathFromUtf8(path_), error);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
};
