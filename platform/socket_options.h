#pragma once

#include <SFML/Network/TcpListener.hpp>
#include <SFML/Network/TcpSocket.hpp>

// Socket options the window library does not offer.

// Listens on the port on every local address. Where the system would keep the port
// blocked for a minute after a lobby closed (connections of the old lobby still in
// their closing wait), it is taken anyway; a port another program listens on stays busy.
sf::Socket::Status listenOnPort(sf::TcpListener& listener, unsigned short port);

// Ends this side's sending: the other side reads everything sent so far, then the end
// of the stream, while this side can still read what the other side sends.
void shutdownSending(sf::TcpSocket& socket);
