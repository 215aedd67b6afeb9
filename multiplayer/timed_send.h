#pragma once

#include <cstddef>

namespace sf {
class TcpSocket;
}

namespace mp {

// A goodbye send that cannot hang: sends as much of data as the peer takes within
// timeLimitMs and returns the bytes sent. A peer that stopped reading costs the
// caller about timeLimitMs, never minutes. The socket is left non-blocking.
std::size_t sendWithTimeLimit(sf::TcpSocket& socket, const void* data, std::size_t size, int timeLimitMs);

}  // namespace mp
