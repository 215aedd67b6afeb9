#include "platform/socket_options.h"

#ifdef _WIN32
#include <winsock2.h>
#else
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace {

// Reaches the socket handle and its adoption, which sf::Socket keeps to its own family.
struct SocketAccess : sf::Socket {
    using sf::Socket::create;
    using sf::Socket::getHandle;
};

sf::SocketHandle handleOf(const sf::Socket& socket) {
    const auto getHandle = &SocketAccess::getHandle;
    return (socket.*getHandle)();
}

#ifdef _WIN32
const sf::SocketHandle invalidHandle = INVALID_SOCKET;
#else
const sf::SocketHandle invalidHandle = -1;
#endif

}  // namespace

sf::Socket::Status listenOnPort(sf::TcpListener& listener, unsigned short port) {
#ifdef _WIN32
    // Windows takes a port in its closing wait as it is, and its address reuse would
    // let another program share the port.
    return listener.listen(port);
#else
    listener.close();
    const int handle = ::socket(PF_INET, SOCK_STREAM, 0);
    if (handle < 0) return sf::Socket::Error;
    const int enable = 1;
    setsockopt(handle, SOL_SOCKET, SO_REUSEADDR, &enable, sizeof(enable));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    if (::bind(handle, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(handle, SOMAXCONN) != 0) {
        ::close(handle);
        return sf::Socket::Error;
    }
    // The listener adopts the socket: its blocking mode applies, and it closes it.
    const auto adopt = static_cast<void (sf::Socket::*)(sf::SocketHandle)>(&SocketAccess::create);
    (listener.*adopt)(handle);
    return sf::Socket::Done;
#endif
}

void shutdownSending(sf::TcpSocket& socket) {
    if (handleOf(socket) == invalidHandle) return;
#ifdef _WIN32
    shutdown(handleOf(socket), SD_SEND);
#else
    shutdown(handleOf(socket), SHUT_WR);
#endif
}
