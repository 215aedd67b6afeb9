#pragma once

#include <optional>
#include <string>

// The process environment as the game's getEnv reads it, with UTF-8 names and values.
std::optional<std::string> environmentValue(const std::string& name);
// Sets the variable, or removes it for no value.
void setEnvironmentValue(const std::string& name, const std::optional<std::string>& value);
