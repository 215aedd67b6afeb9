#pragma once

#include <filesystem>
#include <string>

#include "platform/platform.h"

// Makes a folder (a UTF-8 path) the working folder for the life of the object and puts the old
// one back after.
class ScopedWorkingFolder {
public:
    explicit ScopedWorkingFolder(const std::string& folder) : saved_(std::filesystem::current_path()) {
        std::filesystem::create_directories(pathFromUtf8(folder));
        std::filesystem::current_path(pathFromUtf8(folder));
    }
    ~ScopedWorkingFolder() {
        std::error_code error;
        std::filesystem::current_path(saved_, error);
    }
    ScopedWorkingFolder(const ScopedWorkingFolder&) = delete;
    ScopedWorkingFolder& operator=(const ScopedWorkingFolder&) = delete;

private:
    std::filesystem::path saved_;
};
