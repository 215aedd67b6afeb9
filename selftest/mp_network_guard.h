#pragma once

#include <string>
#include <vector>

// The "mp" scenario opens real sockets; its traffic must never leave the machine. It may
// run when its network namespace has the loopback alone, or when every address it would
// use (both relay broker rows, the discovery target and the local address) is a loopback one.

// The interface list of a private namespace: the loopback and nothing else.
bool onlyLoopbackInterfaces(const std::vector<std::string>& interfaces);
// Every address the lobby would use, overrides and defaults applied, is in 127.0.0.0/8.
bool everyLobbyAddressIsLoopback();
bool lobbyTrafficStaysOnMachine(const std::vector<std::string>& interfaces);
// A local-network invite code leads off the machine when its host address is not a
// loopback one and the namespace has more than the loopback; relay codes go to the brokers.
bool inviteLeavesMachine(const std::string& code, const std::vector<std::string>& interfaces);
