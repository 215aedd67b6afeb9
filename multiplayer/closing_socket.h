#pragma once

#include <memory>
#include <vector>

#include <SFML/Network/TcpSocket.hpp>

// A refused connection is not closed the moment its last words are sent: closing a
// socket with unread bytes from the other side makes the system answer with a reset,
// and the other side may then lose the words. The socket stops sending, and what the
// other side still sends is read and thrown away until it hangs up or a time limit
// passes; only then is the socket closed.

namespace mp {

struct ClosingSocket {
    std::unique_ptr<sf::TcpSocket> socket;
    float age = 0.0f;  // seconds since it stopped sending
};

// Sockets closed this way at once; the oldest is closed at once to make room.
inline constexpr std::size_t maxClosingSockets = 8;
// Seconds a closing socket waits for the other side to hang up.
inline constexpr float closingSocketTimeLimit = 2.0f;

// Stops the socket's sending and keeps it until it can be closed cleanly.
void beginClosing(std::vector<ClosingSocket>& closing, std::unique_ptr<sf::TcpSocket> socket);
// Reads and drops what arrived on each closing socket; closes those whose other side
// hung up, that failed, or whose time is up.
void updateClosingSockets(std::vector<ClosingSocket>& closing, float dt);
// Closes every one of them now.
void closeAll(std::vector<ClosingSocket>& closing);

}  // namespace mp
