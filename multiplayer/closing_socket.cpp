#include "multiplayer/closing_socket.h"

#include <array>

#include "platform/socket_options.h"

namespace mp {

namespace {

// Reads per socket and frame, so a peer that keeps sending cannot hold the host up.
constexpr int maxDrainReads = 16;

// True once the socket is finished with: the other side hung up or the socket failed.
bool drain(sf::TcpSocket& socket) {
    std::array<char, 4096> discard;
    for (int read = 0; read < maxDrainReads; ++read) {
        std::size_t received = 0;
        const sf::Socket::Status status = socket.receive(discard.data(), discard.size(), received);
        if (status == sf::Socket::NotReady) return false;
        if (status != sf::Socket::Done && status != sf::Socket::Partial) return true;
    }
    return false;
}

}  // namespace

void beginClosing(std::vector<ClosingSocket>& closing, std::unique_ptr<sf::TcpSocket> socket) {
    if (!socket) return;
    socket->setBlocking(false);
    shutdownSending(*socket);
    if (closing.size() >= maxClosingSockets) {
        closing.front().socket->disconnect();
        closing.erase(closing.begin());
    }
    closing.push_back(ClosingSocket{std::move(socket), 0.0f});
}

void updateClosingSockets(std::vector<ClosingSocket>& closing, float dt) {
    std::erase_if(closing, [dt](ClosingSocket& entry) {
        entry.age += dt;
        const bool finished = drain(*entry.socket) || entry.age > closingSocketTimeLimit;
        if (finished) entry.socket->disconnect();
        return finished;
    });
}

void closeAll(std::vector<ClosingSocket>& closing) {
    for (ClosingSocket& entry : closing) entry.socket->disconnect();
    closing.clear();
}

}  // namespace mp
