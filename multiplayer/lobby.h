#pragma once

#include <string>
#include <vector>

namespace mp {

enum class LobbyRole : int { None = 0, Host = 1, Client = 2 };

struct Member {
    int id = -1;
    std::string name;
    int hero = 0;
    int place = 0;
};

// The one multiplayer lobby, host or client side.
class Lobby {
public:
    Lobby() = default;
    Lobby(const Lobby&) = delete;
    Lobby& operator=(const Lobby&) = delete;
    ~Lobby();

    // Leaves or closes the lobby and resets it to no role.
    void leave();
    // The local player's finish time: recorded by the host, sent to the host by a client.
    // Stand-in until the lobby's messages are built: the time is only kept in finishReports.
    void reportFinish(float finishTime);

    std::vector<float> finishReports;

    LobbyRole role = LobbyRole::None;
    bool running = false;
    int matchMode = 0;
    int ownId = -1;
    std::vector<Member> members;
};

}  // namespace mp
