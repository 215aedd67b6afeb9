#pragma once

#include <filesystem>
#include <string>

// Makes a folder the working folder for the life of the object and puts the old one back after.
class ScopedWorkingFolder {
public:
    explicit ScopedWorkingFolder(const std::string& folder) : saved_(std::filesystem::current_path()) {
        std::filesystem::create_directories(folder);
        std::filesystem::current_path(folder);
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
