#pragma once

#include <cstdint>

namespace mp {

// A value no other machine can guess or repeat, for room ids, relay ids, MQTT client
// ids and match seeds: the platform's non-deterministic source, a first draw shifted
// left by 16 and combined by exclusive or with a second.
std::uint32_t freshRandomU32();

}  // namespace mp
