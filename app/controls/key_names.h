#pragma once

#include <string>
#include <utility>
#include <vector>

// Display names of the keys that can be bound; -1 is no key, "-" a key without a name.
const std::vector<std::pair<int, std::string>>& keyNameTable();
std::string keyName(int code);
// The code of the first key with exactly that display name, -1 when none has it.
int keyCodeFromName(const std::string& name);
