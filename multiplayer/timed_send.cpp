/*
 * Sends a buffer on a socket switched to non-blocking mode, retrying partial and not-ready sends
 * every millisecond until every byte has gone, the connection ends or the deadline passes.
 */
#include "multiplayer/timed_send.h"

#include <chrono>
#include <thread>

#include <SFML/Network/TcpSocket.hpp>

namespace mp {

std::size_t sendWithTimeLimit(sf::TcpSocket& socket, const void* data, std::size_t size, int timeLimitMs) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeLimitMs);
    const char* bytes = static_cast<const char*>(data);
    socket.setBlocking(false);
    std::size_t total = 0;
    while (total < size) {
        std::size_t sent = 0;
        const sf::Socket::Status status = socket.send(bytes + total, size - total, sent);
        total += sent;
        // Done means the rest of the bytes went; Disconnected and Error end the attempt with what
        // was counted so far.
        if (status == sf::Socket::Done || status == sf::Socket::Disconnected || status == sf::Socket::Error)
            break;
        if (Clock::now() >= deadline) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return total;
}

}  // namespace mp
