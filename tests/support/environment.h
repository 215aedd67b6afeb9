#pragma once

#include <optional>
#include <string>

#include "platform/platform.h"

// Sets the variable, with a UTF-8 name and value, where the game's findEnv and other libraries'
// getenv read it; removes it for no value.
void setEnvironmentValue(const std::string& name, const std::optional<std::string>& value);
