#pragma once

#include <optional>
#include <string>

#include "tests/support/environment.h"

// Sets one environment variable (or removes it) for the life of the object and puts
// the old value back after.
class ScopedEnv {
public:
    struct Unset {};

    ScopedEnv(const char* name, const std::string& value) : name_(name), saved_(findEnv(name)) {
        setEnvironmentValue(name_, value);
    }
    ScopedEnv(const char* name, Unset) : name_(name), saved_(findEnv(name)) {
        setEnvironmentValue(name_, std::nullopt);
    }
    ~ScopedEnv() { setEnvironmentValue(name_, saved_); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    std::optional<std::string> saved_;
};
