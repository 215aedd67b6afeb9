/*
 * The client side of the lobby: joining over the local network, reading the host link each frame
 * and acting on what the host sends. joinLan resets the lobby through beginJoining and starts a
 * connect thread that stores its socket into a shared Job. pollLanJoin takes that socket once the
 * thread is done and queues a Hello. updateClient then reads packets from the relay queue or the
 * socket stream, passes each to handleClientMessage, pings the host and gives up on a closed or
 * silent link. Host messages update the members and match settings and raise LobbyEvents for the
 * game.
 */
#include <algorithm>
#include <cmath>
#include <thread>

#include "content/chapter_table.h"
#include "content/hero_table.h"
#include "level/battle_arena.h"
#include "level/race_course.h"
#include "multiplayer/invite_code.h"
#include "multiplayer/lan_join.h"
#include "multiplayer/lobby.h"
#include "multiplayer/member_report.h"
#include "multiplayer/message_codec.h"
#include "multiplayer/network_settings.h"
#include "multiplayer/player_names.h"

namespace mp {

namespace {

// Packets taken from the host in one frame.
constexpr int maxHostPacketsPerFrame = 400;
// Seconds between Pings to the host; the host treats any packet, Ping included, as a sign the peer
// is alive.
constexpr float pingInterval = 2.0f;
// Seconds without a packet from the host before the client gives up; through the
// relay, before Welcome, the shorter limit.
constexpr float hostSilenceLimit = 15.0f;
constexpr float relayWelcomeLimit = 10.0f;
// The match clock is replaced only when the host's differs by more than this.
constexpr float matchClockTolerance = 2.0f;
// Characters of a Notice or a refusal reason that are kept.
constexpr std::size_t maxHostTextLength = 90;

constexpr const char* lanConnectFailedText =
    "Couldn't reach that lobby. Check the code, and that you're both on the same Wi-Fi.";
constexpr const char* hostGoneText = "The host closed the lobby (or the connection dropped).";
constexpr const char* noRelayAnswerText =
    "No lobby answered that code. Check it with the host, and that their lobby is still open.";
constexpr const char* noLanAnswerText = "The lobby didn't answer.";
constexpr const char* refusedText = "The lobby said no.";

// Caps the mode from above only: any value past AttackRace becomes AttackRace.
int clampedMode(int mode) { return std::min(mode, static_cast<int>(MatchMode::AttackRace)); }

// A chapter for Together, a course for the races, an arena for Battle.
int clampedMapIndex(MatchMode mode, int mapIndex) {
    // The valid range depends on the mode; for example, a map index of 99 in Battle becomes
    // kBattleMapCount - 1.
    switch (mode) {
        case MatchMode::Together:
            return std::clamp(mapIndex, 0, chapterCount - 1);
        case MatchMode::Battle:
            return std::clamp(mapIndex, 0, kBattleMapCount - 1);
        default:
            return std::clamp(mapIndex, 0, kRaceCourseCount - 1);
    }
}

const Member* findMemberById(const std::vector<Member>& members, int id) {
    const auto found = std::find_if(members.begin(), members.end(), [id](const Member& m) { return m.id == id; });
    return found == members.end() ? nullptr : &*found;
}

// The host's list, each member keeping what this machine knew of its play.
std::vector<Member> mergeListedMembers(const std::vector<Member>& current, const std::vector<LobbyStateMember>& listed) {
    // The merged list follows the host's order, and members the host no longer lists are dropped.
    // Fields the host does not send, such as the play state from State reports, carry over from
    // this machine's copy of the same id.
    std::vector<Member> merged;
    merged.reserve(listed.size());
    for (const LobbyStateMember& entry : listed) {
        const Member* known = findMemberById(current, entry.id);
        Member member = known ? *known : Member{};
        member.id = entry.id;
        member.name = cleanPlayerName(entry.name);
        member.hero = clampedHeroIndex(entry.hero);
        member.place = entry.place;
        member.finishTime = entry.finishTime;
        member.knockOuts = entry.knockOuts;
        member.timesKnockedOut = entry.timesKnockedOut;
        member.lives = entry.lives;
        member.bot = entry.bot;
        // Bot levels above 2 are cut to 2.
        member.botLevel = std::min(entry.botLevel, 2);
        merged.push_back(std::move(member));
    }
    return merged;
}

// The next match's settings as the host sends them.
void takeMatchSettings(Lobby& lobby, int mode, int mapIndex, int region, int matchNumber) {
    // The mode is set first because the map index is clamped against it; the region is taken as
    // sent.
    lobby.mode = static_cast<MatchMode>(clampedMode(mode));
    lobby.mapIndex = clampedMapIndex(lobby.mode, mapIndex);
    lobby.region = region;
    lobby.matchNumber = matchNumber;
}

}  // namespace

void lanConnectThread(std::shared_ptr<Job> job, sf::IpAddress address, std::uint16_t port) {
    auto socket = std::make_unique<sf::TcpSocket>();
    // The connect blocks this thread for up to lanConnectTimeout seconds.
    const bool connected = socket->connect(address, port, sf::seconds(lanConnectTimeout)) == sf::Socket::Done;
    {
        // The socket is stored whether or not it connected, and done is set under the same lock,
        // so the lobby sees the socket and the result together.
        std::lock_guard<std::mutex> lock(job->mutex);
        job->socket = std::move(socket);
        job->success = connected;
        job->done = true;
    }
    // Drops this thread's share; whichever share goes last destroys the job and any socket still
    // in it.
    job.reset();
}

void Lobby::beginJoining(bool throughRelay, const std::string& name, int hero) {
    // leave comes first so any earlier lobby is closed; the error is cleared afterwards because
    // leave keeps it.
    leave();
    error.clear();
    role = Role::Client;
    online = throughRelay;
    joined = false;
    ownName = cleanPlayerName(name);
    ownHero = hero;
    pingTimer = 0.0f;
}

sf::Packet Lobby::makeHelloPacket() const {
    return makeMessagePacket(HelloMessage{protocolVersion, std::string(protocolWord), ownName, ownHero});
}

bool Lobby::joinLan(const sf::IpAddress& address, std::uint16_t port, const std::string& name, int hero) {
    beginJoining(false, name, hero);
    // The port becomes an index for the invite code, with out-of-range ports pinned to the ends:
    // firstLobbyPort + 2 gives 2, and a port below firstLobbyPort gives 0.
    const int index = std::clamp(static_cast<int>(port) - static_cast<int>(firstLobbyPort), 0, lobbyPortCount - 1);
    inviteCode = makeInviteCode(address.toInteger(), index, false);
    status = "Connecting...";

    joinJob = std::make_shared<Job>();
    try {
        // The thread gets its own share of the job, so it can finish safely even if the lobby
        // drops its share first.
        std::thread(lanConnectThread, joinJob, address, port).detach();
    } catch (const std::system_error&) {
        // When no thread can start, the job is marked done with an unconnected socket and success
        // false, so the next pollLanJoin reports the failure.
        std::lock_guard<std::mutex> lock(joinJob->mutex);
        joinJob->socket = std::make_unique<sf::TcpSocket>();
        joinJob->done = true;
    }
    // The result always reads true; a failed connect is reported later by pollLanJoin through
    // fail.
    return true;
}

void Lobby::pollLanJoin() {
    if (!joinJob || role != Role::Client) return;
    std::unique_ptr<sf::TcpSocket> socket;
    bool success = false;
    {
        std::lock_guard<std::mutex> lock(joinJob->mutex);
        // The lobby waits until the thread is done; moving the socket out means the job is handled
        // only once.
        if (!joinJob->done || !joinJob->socket) return;
        socket = std::move(joinJob->socket);
        success = joinJob->success;
    }
    joinJob.reset();
    if (!success) {
        fail(lanConnectFailedText);
        return;
    }
    hostLink = makePeer();
    hostLink->socket = std::move(socket);
    // Non-blocking, so the once-a-frame reads never stall the main thread; Hello is the first
    // packet the host sees.
    hostLink->socket->setBlocking(false);
    hostLink->queue(makeHelloPacket());
    status = "Saying hello to the host...";
}

void Lobby::updateClient(float dt) {
    if (role != Role::Client || !hostLink) return;
    hostLink->idleTime += dt;

    Bytes frame;
    // At most 400 packets a frame. The loop also stops once a handler ends the client role, for
    // example through fail on a Refuse, or once the link is gone or closed.
    for (int read = 0; read < maxHostPacketsPerFrame && role == Role::Client && hostLink && !hostLink->closed;) {
        Peer& link = *hostLink;
        // A relay link gets whole packets in its inQueue, filled elsewhere; a direct link decodes
        // frames out of the socket's byte stream.
        if (link.isRelayPeer()) {
            if (link.inQueue.empty()) break;
            const sf::Packet packet = std::move(link.inQueue.front());
            link.inQueue.pop_front();
            ++read;
            link.idleTime = 0.0f;
            handleClientMessage(packetBytes(packet));
        } else if (link.incoming.popFrame(frame)) {
            ++read;
            link.idleTime = 0.0f;
            handleClientMessage(frame);
        } else {
            // Done means more bytes arrived, so the loop tries popFrame again; any other status
            // ends the reading for this frame, and only Disconnected or Error closes the link.
            const sf::Socket::Status received = receiveIntoDecoder(*link.socket, link.incoming);
            if (received == sf::Socket::Done) continue;
            if (received == sf::Socket::Disconnected || received == sf::Socket::Error) link.closed = true;
            break;
        }
    }
    // A handled message may have ended the role or dropped the link.
    if (role != Role::Client || !hostLink) return;

    pingTimer += dt;
    if (pingTimer > pingInterval) {
        pingTimer = 0.0f;
        hostLink->queue(makeMessagePacket(PingMessage{}));
    }
    hostLink->flush();

    const bool relayLink = hostLink->isRelayPeer();
    const bool silent = hostLink->idleTime > hostSilenceLimit;
    // Over the relay, a host that has not welcomed the client within 10 seconds counts as no
    // answer, even though the general silence limit is 15.
    const bool unwelcomedOnRelay = relayLink && !joined && hostLink->idleTime > relayWelcomeLimit;
    if (!hostLink->closed && !silent && !unwelcomedOnRelay) return;
    // A welcomed client lost an open lobby; otherwise the join itself failed, and the text tells
    // relay from LAN.
    if (joined)
        fail(hostGoneText);
    else
        fail(relayLink ? noRelayAnswerText : noLanAnswerText);
}

void Lobby::handleClientMessage(ByteView packet) {
    const std::optional<MessageType> type = peekMessageType(packet);
    // Packets of no readable type are ignored.
    if (!type) return;
    switch (*type) {
        case MessageType::Welcome: {
            WelcomeMessage welcome;
            if (!decodeMessage(packet, welcome)) return;
            ownId = welcome.memberId;
            joined = true;
            status = online ? "Joined over the internet." : "Joined on your local network.";
            LobbyEvent joinedEvent;
            joinedEvent.kind = LobbyEvent::Kind::Joined;
            events.push_back(std::move(joinedEvent));
            return;
        }
        case MessageType::Refuse: {
            RefuseMessage refuse;
            // A Refuse is acted on even when it cannot be decoded; the reason is then empty and
            // the generic refusal text is used.
            decodeMessage(packet, refuse);  // a reason that cannot be read counts as none
            const std::string reason = cleanPeerText(refuse.reason, maxHostTextLength);
            fail(reason.empty() ? refusedText : reason);
            return;
        }
        case MessageType::LobbyState: {
            LobbyStateMessage state;
            if (!decodeMessage(packet, state)) return;
            takeMatchSettings(*this, state.mode, state.mapIndex, state.region, state.matchNumber);
            running = state.running;
            // Small drift is kept so the local clock does not jump: a local 30.0 against the
            // host's 31.5 stays 30.0, while the host's 32.5 replaces it.
            if (std::fabs(matchClock - state.matchClock) > matchClockTolerance) matchClock = state.matchClock;
            members = mergeListedMembers(members, state.members);
            return;
        }
        case MessageType::Start: {
            StartMessage start;
            if (!decodeMessage(packet, start)) return;
            takeMatchSettings(*this, start.mode, start.mapIndex, start.region, start.matchNumber);
            seed = start.seed;
            running = true;
            matchClock = 0.0f;
            // A new match clears every member's results and gives each three lives.
            for (Member& member : members) {
                member.place = 0;
                member.finishTime = 0.0f;
                member.knockOuts = 0;
                member.timesKnockedOut = 0;
                member.lives = 3;
            }
            events.push_back(makeStartEvent());
            return;
        }
        case MessageType::State: {
            ForwardedStateMessage state;
            // Reports about this machine's own member and undecodable reports are dropped, as are
            // reports for ids not in the member list.
            if (!decodeMessage(packet, state) || state.memberId == ownId) return;
            const auto member = std::find_if(members.begin(), members.end(),
                                             [&state](const Member& m) { return m.id == state.memberId; });
            if (member != members.end()) applyPlayerReport(*member, state.report);
            return;
        }
        case MessageType::Notice: {
            NoticeMessage notice;
            if (!decodeMessage(packet, notice)) return;
            LobbyEvent noticeEvent;
            noticeEvent.kind = LobbyEvent::Kind::Notice;
            noticeEvent.text = cleanPeerText(notice.text, maxHostTextLength);
            events.push_back(std::move(noticeEvent));
            return;
        }
        case MessageType::MatchOver: {
            running = false;
            LobbyEvent over;
            over.kind = LobbyEvent::Kind::MatchOver;
            events.push_back(std::move(over));
            return;
        }
        case MessageType::Hit: {
            RoutedHitMessage hit;
            if (!decodeMessage(packet, hit)) return;
            LobbyEvent taken;
            taken.kind = LobbyEvent::Kind::HitTaken;
            taken.attackerId = hit.attackerId;
            taken.hitKind = hit.hit.hitKind;
            // Damage is capped at one heart; values of zero or below pass unchanged.
            taken.damage = std::min(hit.hit.damage, 1);
            taken.dirX = hit.hit.dirX;
            taken.dirZ = hit.hit.dirZ;
            events.push_back(std::move(taken));
            return;
        }
        default:
            return;
    }
}

}  // namespace mp
