#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "tests/support/posix_env.h"

// Points APPDATA at a fresh folder for one test and restores the environment after,
// so no test ever reads or writes the player's own files.
class TempDataFolder {
public:
    TempDataFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zd-test-XXXXXX").string();
        root_ = mkdtemp(pattern.data());
        saveVariable("APPDATA", savedAppData_, hadAppData_);
        saveVariable("VAVEZE_TEST", savedTest_, hadTest_);
        setenv("APPDATA", root_.c_str(), 1);
        unsetenv("VAVEZE_TEST");
    }
    ~TempDataFolder() {
        restoreVariable("APPDATA", savedAppData_, hadAppData_);
        restoreVariable("VAVEZE_TEST", savedTest_, hadTest_);
        std::error_code error;
        std::filesystem::remove_all(root_, error);
    }
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    const std::string& root() const { return root_; }
    std::string gameFolder() const { return root_ + "/ZiroDarezaduza/"; }

    void writeGameFile(const std::string& name, const std::string& text) const {
        std::filesystem::create_directories(gameFolder());
        std::ofstream(gameFolder() + name, std::ios::binary) << text;
    }
    std::string readGameFile(const std::string& name) const {
        std::ifstream file(gameFolder() + name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

private:
    static void saveVariable(const char* name, std::string& value, bool& had) {
        const char* current = std::getenv(name);
        had = current != nullptr;
        if (had) value = current;
    }
    static void restoreVariable(const char* name, const std::string& value, bool had) {
        if (had)
            setenv(name, value.c_str(), 1);
        else
            unsetenv(name);
    }

    std::string root_;
    std::string savedAppData_, savedTest_;
    bool hadAppData_ = false, hadTest_ = false;
};
