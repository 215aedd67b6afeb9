#pragma once

#include <string>
#include <vector>

// Names of the network interfaces this process can use (its own network namespace on
// Linux); empty when the system cannot tell.
std::vector<std::string> networkInterfaceNames();

// The interface names listed in a table in the form of Linux's /proc/net/dev.
std::vector<std::string> parseInterfaceTable(const std::string& table);
