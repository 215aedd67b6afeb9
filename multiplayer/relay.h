#pragma once

namespace mp {

// Stand-in for the MQTT relay client until it is built: a lobby can own one, and
// nothing makes one yet.
class Relay {};

}  // namespace mp
