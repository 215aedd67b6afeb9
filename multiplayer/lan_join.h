#pragma once

#include <cstdint>
#include <memory>
#include <mutex>

#include <SFML/Network/IpAddress.hpp>
#include <SFML/Network/TcpSocket.hpp>

namespace mp {

// Seconds a LAN connect attempt may take.
inline constexpr float lanConnectTimeout = 6.0f;

// What a LAN connect thread hands to the lobby. The lobby and the thread each hold a
// share; a socket the lobby never takes is destroyed with the job.
struct Job {
    std::mutex mutex;  // guards the three fields below
    bool done = false;
    std::unique_ptr<sf::TcpSocket> socket;  // connected or not, once done
    bool success = false;
};

// Off the main thread: connects a new socket and stores it into the job.
void lanConnectThread(std::shared_ptr<Job> job, sf::IpAddress address, std::uint16_t port);

}  // namespace mp
