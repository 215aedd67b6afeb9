#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "multiplayer/protocol.h"

// The fourteen lobby messages. Each is one packet whose first byte is its type. Fields
// that travel in one byte are ints here: the writer sends their low 8 bits, the reader
// gives 0..255. State and Hit have two forms: as a client sends them, and as the host
// passes them on with one more id in front.

namespace mp {

enum class MessageType : std::uint8_t {
    Hello = 1,
    Welcome = 2,
    Refuse = 3,
    LobbyState = 4,
    Hero = 5,
    Start = 6,
    State = 7,
    Finish = 8,
    Ping = 9,
    Notice = 10,
    MatchOver = 11,
    Bye = 12,
    Hit = 13,
    KnockOut = 14,
};

// Client to host, first of all.
struct HelloMessage {
    std::uint32_t version = protocolVersion;
    std::string word{protocolWord};
    std::string name;
    int hero = 0;
    bool operator==(const HelloMessage&) const = default;
};

// Host to a new client: the member id it was given.
struct WelcomeMessage {
    int memberId = 0;
    bool operator==(const WelcomeMessage&) const = default;
};

// Host to a client it turns away or leaves.
struct RefuseMessage {
    std::string reason;
    bool operator==(const RefuseMessage&) const = default;
};

// One member as the host lists it.
struct LobbyStateMember {
    int id = 0;
    std::string name;
    int hero = 0;
    int place = 0;
    float finishTime = 0.0f;
    int knockOuts = 0;
    int timesKnockedOut = 0;
    int lives = 3;
    bool bot = false;
    int botLevel = 1;
    bool operator==(const LobbyStateMember&) const = default;
};

// Host to every welcomed client: the lobby's settings and members. Never more than
// maxLobbyMembers members; a reader refuses a longer list.
struct LobbyStateMessage {
    int mode = 2;
    int mapIndex = 0;
    int region = 0;
    bool running = false;
    int matchNumber = 0;
    float matchClock = 0.0f;
    std::vector<LobbyStateMember> members;
    bool operator==(const LobbyStateMessage&) const = default;
};

// Client to host: the hero it now plays.
struct HeroMessage {
    int hero = 0;
    bool operator==(const HeroMessage&) const = default;
};

// Host to every welcomed client: a match begins.
struct StartMessage {
    int mode = 2;
    int mapIndex = 0;
    int region = 0;
    int matchNumber = 0;
    std::uint32_t seed = 1;
    bool operator==(const StartMessage&) const = default;
};

// Where a player is and how it is doing, sent 20 times a second in a match.
struct PlayerReport {
    int matchNumber = 0;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float facing = 0.0f;
    std::uint16_t statusFlags = 0;
    int hearts = 3;  // clamped to 0..255 on the wire
    float progress = 0.0f;
    bool operator==(const PlayerReport&) const = default;
};

// State as a client sends its own player.
struct StateMessage {
    PlayerReport report;
    bool operator==(const StateMessage&) const = default;
};

// State as the host sends it: its own player, a bot's, or a client's passed on.
struct ForwardedStateMessage {
    int memberId = 0;
    PlayerReport report;
    bool operator==(const ForwardedStateMessage&) const = default;
};

// Client to host: its player reached the goal.
struct FinishMessage {
    float finishTime = 0.0f;
    bool operator==(const FinishMessage&) const = default;
};

struct PingMessage {
    bool operator==(const PingMessage&) const = default;
};

// Host to every welcomed client: a line for everyone to read.
struct NoticeMessage {
    std::string text;
    bool operator==(const NoticeMessage&) const = default;
};

struct MatchOverMessage {
    bool operator==(const MatchOverMessage&) const = default;
};

struct ByeMessage {
    bool operator==(const ByeMessage&) const = default;
};

// What one hit does to its target.
struct HitReport {
    int hitKind = 0;
    int damage = 1;
    float dirX = 0.0f;
    float dirZ = 0.0f;
    bool operator==(const HitReport&) const = default;
};

// Hit as a client reports it: whom it hit.
struct HitMessage {
    int victimId = 0;
    HitReport hit;
    bool operator==(const HitMessage&) const = default;
};

// Hit as the host hands it to its victim: who hit.
struct RoutedHitMessage {
    int attackerId = 0;
    HitReport hit;
    bool operator==(const RoutedHitMessage&) const = default;
};

// Client to host: its player lost a life, credited to this member.
struct KnockOutMessage {
    int creditedId = 0;  // a negative id travels as 0
    bool operator==(const KnockOutMessage&) const = default;
};

}  // namespace mp
