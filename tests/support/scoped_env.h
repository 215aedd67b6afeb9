#pragma once

#include <cstdlib>
#include <string>

#include "tests/support/posix_env.h"

// Sets one environment variable (or removes it) for the life of the object and puts
// the old value back after.
class ScopedEnv {
public:
    struct Unset {};

    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        save();
        setenv(name, value.c_str(), 1);
    }
    ScopedEnv(const char* name, Unset) : name_(name) {
        save();
        unsetenv(name);
    }
    ~ScopedEnv() {
        if (had_)
            setenv(name_.c_str(), saved_.c_str(), 1);
        else
            unsetenv(name_.c_str());
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    void save() {
        const char* current = std::getenv(name_.c_str());
        had_ = current != nullptr;
        if (had_) saved_ = current;
    }

    std::string name_;
    std::string saved_;
    bool had_ = false;
};
