/*
 * Manages host-side membership and settings. Member ids are handed out round-robin from 1 to 250,
 * skipping any id still held by a member or a peer. Lobby state is built from the Lobby's fields
 * and queued on every welcomed peer, and notices go both to peers and to the local event queue.
 * Setting and bot changes apply locally, and on the host they are rebroadcast as state. A client
 * sends only hero changes to the host.
 */
#include <algorithm>

#include "multiplayer/lobby.h"
#include "multiplayer/message_codec.h"

namespace mp {

namespace {

// Member ids of everyone but the host run 1..250, so they fit a byte.
constexpr int lastMemberId = 250;

// Bot levels run 0 to 2, and anything else is clamped to that range.
int clampBotLevel(int level) { return std::clamp(level, 0, 2); }

bool hasBot(const std::vector<Member>& members) {
    return std::any_of(members.begin(), members.end(), [](const Member& member) { return member.bot; });
}

// "Bot n" with the lowest n that no bot of the lobby is called; people's names do not count.
std::string nextBotName(const std::vector<Member>& members) {
    // Example: bots named "Bot 1" and "Bot 3" give "Bot 2". A person called "Bot 2" does not block
    // the name.
    for (int number = 1;; ++number) {
        const std::string name = "Bot " + std::to_string(number);
        const bool taken = std::any_of(members.begin(), members.end(),
                                       [&](const Member& member) { return member.bot && member.name == name; });
        if (!taken) return name;
    }
}

// The snapshot lists every member, bots included, with their scores and lives.
LobbyStateMessage describeLobby(const Lobby& lobby) {
    LobbyStateMessage state;
    state.mode = static_cast<int>(lobby.mode);
    state.mapIndex = lobby.mapIndex;
    state.region = lobby.region;
    state.running = lobby.running;
    state.matchNumber = lobby.matchNumber;
    state.matchClock = lobby.matchClock;
    for (const Member& member : lobby.members) {
        LobbyStateMember listed;
        listed.id = member.id;
        listed.name = member.name;
        listed.hero = member.hero;
        listed.place = member.place;
        listed.finishTime = member.finishTime;
        listed.knockOuts = member.knockOuts;
        listed.timesKnockedOut = member.timesKnockedOut;
        listed.lives = member.lives;
        listed.bot = member.bot;
        listed.botLevel = member.botLevel;
        state.members.push_back(std::move(listed));
    }
    return state;
}

}  // namespace

Member* Lobby::findMember(int id) {
    const auto found = std::find_if(members.begin(), members.end(), [id](const Member& member) { return member.id == id; });
    return found == members.end() ? nullptr : &*found;
}

bool Lobby::holdsMemberId(int id) const {
    const bool member = std::any_of(members.begin(), members.end(), [id](const Member& m) { return m.id == id; });
    // Ids held by peers count too, even before that peer's member is listed.
    const bool peer = std::any_of(peers.begin(), peers.end(), [id](const auto& p) { return p->memberId == id; });
    return member || peer;
}

int Lobby::takeMemberId() {
    for (int tried = 0; tried < lastMemberId; ++tried) {
        // Example: nextId 250 tries 250 and wraps nextId to 1. After 250 tries that all find the
        // id held, -1 means no id is free.
        const int id = std::clamp(nextId, 1, lastMemberId);
        nextId = id >= lastMemberId ? 1 : id + 1;
        if (!holdsMemberId(id)) return id;
    }
    return -1;
}

void Lobby::queueOnWelcomed(const sf::Packet& packet) {
    for (const auto& peer : peers)
        if (peer->isWelcomed()) peer->queue(packet);
}

void Lobby::sendLobbyState() {
    queueOnWelcomed(makeMessagePacket(describeLobby(*this)));
    lobbyStateTimer = 0.0f;
}

void Lobby::pushNotice(const std::string& text) {
    LobbyEvent notice;
    notice.kind = LobbyEvent::Kind::Notice;
    notice.text = text;
    events.push_back(std::move(notice));
}

void Lobby::announce(const std::string& text) {
    queueOnWelcomed(makeMessagePacket(NoticeMessage{text}));
    pushNotice(text);
}

void Lobby::setHero(int hero) {
    if (Member* own = findMember(ownId)) own->hero = hero;
    ownHero = hero;
    if (role == Role::Host) {
        sendLobbyState();
    } else if (role == Role::Client && joined && hostLink) {
        hostLink->queue(makeMessagePacket(HeroMessage{hero}));
    }
}

void Lobby::setMatchSettings(std::uint8_t newMode, int newMapIndex, int newRegion) {
    // Mode values above 3 all become mode 3.
    const auto chosen = static_cast<MatchMode>(std::min<std::uint8_t>(newMode, 3));
    // mode is set before removeBots, so the state that call sends already carries the new mode.
    if (role == Role::Host && chosen != MatchMode::Battle && hasBot(members)) {
        mode = chosen;
        removeBots();
        pushNotice("The bots left - they only play in Battle.");
    }
    mode = chosen;
    mapIndex = newMapIndex;
    region = newRegion;
    // Only the host broadcasts the change. On a client the values change locally only.
    if (role == Role::Host) sendLobbyState();
}

bool Lobby::addBot(int hero, int level) {
    // Bots are added only by the host, between matches, in Battle.
    if (role != Role::Host || running || mode != MatchMode::Battle) return false;
    // maxLobbyMembers counts bots as well as people.
    if (members.size() >= static_cast<std::size_t>(maxLobbyMembers)) return false;
    const int id = takeMemberId();
    if (id < 0) return false;
    Member bot;
    bot.id = id;
    bot.name = nextBotName(members);
    bot.hero = hero;
    bot.botLevel = clampBotLevel(level);
    bot.bot = true;
    members.push_back(std::move(bot));
    sendLobbyState();
    return true;
}

void Lobby::removeBots() {
    if (role != Role::Host || !hasBot(members)) return;
    std::erase_if(members, [](const Member& member) { return member.bot; });
    sendLobbyState();
}

void Lobby::setBot(int memberId, int hero, int level) {
    if (role != Role::Host) return;
    Member* bot = findMember(memberId);
    // Only bots can be changed here, so people's member ids are ignored.
    if (!bot || !bot->bot) return;
    bot->hero = hero;
    bot->botLevel = clampBotLevel(level);
    sendLobbyState();
}

}  // namespace mp
