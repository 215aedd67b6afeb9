#pragma once

#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>

#include "platform/platform.h"
#include "tests/support/environment.h"

// Points APPDATA at a fresh folder for one test and restores the environment after,
// so no test ever reads or writes the player's own files. Paths are UTF-8, as in the game.
class TempDataFolder {
public:
    // nameTag goes into the folder's name, for tests of names beyond ASCII.
    explicit TempDataFolder(const std::string& nameTag = "")
        : root_(makeFolder("zd-test-" + nameTag)),
          savedAppData_(environmentValue("APPDATA")),
          savedTest_(environmentValue("VAVEZE_TEST")) {
        setEnvironmentValue("APPDATA", root_);
        setEnvironmentValue("VAVEZE_TEST", std::nullopt);
    }
    ~TempDataFolder() {
        setEnvironmentValue("APPDATA", savedAppData_);
        setEnvironmentValue("VAVEZE_TEST", savedTest_);
        std::error_code error;
        std::filesystem::remove_all(pathFromUtf8(root_), error);
    }
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    const std::string& root() const { return root_; }
    std::string gameFolder() const { return root_ + "/ZiroDarezaduza/"; }

    void writeGameFile(const std::string& name, const std::string& text) const {
        std::filesystem::create_directories(pathFromUtf8(gameFolder()));
        std::ofstream(pathFromUtf8(gameFolder() + name), std::ios::binary) << text;
    }
    std::string readGameFile(const std::string& name) const {
        std::ifstream file(pathFromUtf8(gameFolder() + name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

private:
    // A new folder under the system's temporary folder, named prefix and six random letters.
    static std::string makeFolder(const std::string& prefix) {
        static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
        std::random_device random;
        for (;;) {
            std::string name = prefix;
            for (int i = 0; i < 6; ++i) name += kLetters[random() % (sizeof kLetters - 1)];
            const std::filesystem::path folder = std::filesystem::temp_directory_path() / pathFromUtf8(name);
            if (std::filesystem::create_directory(folder)) return utf8FromPath(folder);
        }
    }

    std::string root_;
    std::optional<std::string> savedAppData_, savedTest_;
};
