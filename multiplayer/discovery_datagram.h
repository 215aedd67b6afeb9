#pragma once

#include <string>

namespace mp {

// What a host announces on the local network once a second: four lines, the protocol
// word and version, its lobby port, its name and "members/6", with no line end after.
std::string makeDiscoveryDatagram(int portIndex, const std::string& hostName, int memberCount);

}  // namespace mp
