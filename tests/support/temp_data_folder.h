#pragma once

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/platform.h"
#include "tests/support/environment.h"
#include "tests/support/temp_folder.h"

// Points APPDATA at a fresh folder for one test and restores the environment after,
// so no test ever reads or writes the player's own files. Paths are UTF-8, as in the game.
class TempDataFolder {
public:
    // nameTag goes into the folder's name, for tests of names beyond ASCII.
    explicit TempDataFolder(const std::string& nameTag = "")
        : root_(makeTempFolder("zd-test-" + nameTag)),
          savedAppData_(findEnv("APPDATA")),
          savedTest_(findEnv("VAVEZE_TEST")) {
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
    // The game's own folder below root(), as dataDirectory() names it.
    std::string gameFolder() const {
        return root_ + dataPathSeparator() + "ZiroDarezaduza" + dataPathSeparator();
    }

    void writeGameFile(const std::string& name, const std::string& text) const {
        std::filesystem::create_directories(pathFromUtf8(gameFolder()));
        std::ofstream(pathFromUtf8(gameFolder() + name), std::ios::binary) << text;
    }
    std::string readGameFile(const std::string& name) const {
        std::ifstream file(pathFromUtf8(gameFolder() + name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

private:
    std::string root_;
    std::optional<std::string> savedAppData_, savedTest_;
};
