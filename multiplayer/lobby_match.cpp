/*
 * Runs matches on the host. startMatch resets every member's score and broadcasts the start with a
 * fresh seed. The local player's reports go straight to onFinish or onKnockOut on the host, or
 * travel to the host as messages from a joined client. Those handlers set places, lives and
 * knock-outs, announce them and end the match when it is decided. checkMatchEnd applies the time
 * limits each host frame and checkDeparture rechecks a Battle after a member leaves. finishMatch
 * ranks members when asked, stops the match and tells peers and the local event queue.
 */
#include <algorithm>

#include "multiplayer/fresh_random.h"
#include "multiplayer/lobby.h"
#include "multiplayer/match_ranking.h"
#include "multiplayer/message_codec.h"

namespace mp {

namespace {

bool isRace(MatchMode mode) { return mode == MatchMode::Race || mode == MatchMode::AttackRace; }

int countAlive(const std::vector<Member>& members) {
    return static_cast<int>(std::count_if(members.begin(), members.end(), [](const Member& m) { return m.lives > 0; }));
}

}  // namespace

// Mid-match joiners and players already out of a Battle have no lives and no say.
bool Lobby::isMatchParticipant(const Member& member) const { return running && member.lives > 0; }

// Everyone listed when the match started still has lives or lost them to knock-outs;
// someone who joined since has neither and only watches.
bool Lobby::tookPartInMatch(const Member& member) const {
    return running && (member.lives > 0 || member.timesKnockedOut > 0);
}

LobbyEvent Lobby::makeStartEvent() const {
    LobbyEvent start;
    start.kind = LobbyEvent::Kind::MatchStart;
    start.mode = static_cast<int>(mode);
    start.mapIndex = mapIndex;
    start.region = region;
    start.matchNumber = matchNumber;
    start.seed = seed;
    return start;
}

void Lobby::startMatch() {
    if (role != Role::Host) return;
    // Bots play only in Battle, so any other mode removes them before scores are reset.
    if (mode != MatchMode::Battle) removeBots();
    running = true;
    // Wraps to 0 after matchNumberCount - 1.
    matchNumber = (matchNumber + 1) % matchNumberCount;
    matchClock = 0.0f;
    firstFinishClock = -1.0f;
    finishCount = 0;
    seed = freshRandomU32();
    for (Member& member : members) {
        member.place = 0;
        member.finishTime = 0.0f;
        member.knockOuts = 0;
        member.timesKnockedOut = 0;
        // Every member gets battleLives whatever the mode, since lives above 0 is what marks a
        // match participant.
        member.lives = battleLives;
        member.progress = 0.0f;
    }
    // State is queued before StartMessage, so each peer receives the reset scores before the
    // start.
    sendLobbyState();
    queueOnWelcomed(makeMessagePacket(StartMessage{static_cast<int>(mode), mapIndex, region, matchNumber, seed}));
    events.push_back(makeStartEvent());
}

void Lobby::endMatch() {
    // Together ends unranked, and every other mode ends ranked.
    if (role == Role::Host && running) finishMatch(mode != MatchMode::Together);
}

void Lobby::reportFinish(float time) {
    if (role == Role::Host) {
        onFinish(ownId, time);
    } else if (role == Role::Client && joined && hostLink) {
        hostLink->queue(makeMessagePacket(FinishMessage{time}));
    }
}

void Lobby::reportKnockOut(int attackerId) {
    if (role == Role::Host) {
        onKnockOut(ownId, attackerId);
    } else if (role == Role::Client && joined && hostLink) {
        // Negative attacker ids are sent as 0.
        hostLink->queue(makeMessagePacket(KnockOutMessage{std::max(attackerId, 0)}));
    }
}

void Lobby::onFinish(int memberId, float time) {
    Member* finisher = findMember(memberId);
    if (role != Role::Host || !running || !finisher) return;
    if (isRace(mode)) {
        // A member who already has a place keeps it, so repeated finish reports are ignored.
        if (finisher->place > 0) return;
        // Places follow the order of the reports, so the third report gets place 3, and the first
        // one starts the grace-period clock.
        finisher->place = ++finishCount;
        finisher->finishTime = time;
        if (finishCount == 1) firstFinishClock = matchClock;
        announce(finisher->name + " finished " + placeText(finisher->place) + "!");
        // The count includes everyone listed. Example: with 3 members, the third finish ends the
        // match and otherwise only the state is resent.
        if (finishCount >= static_cast<int>(members.size()))
            finishMatch(true);
        else
            sendLobbyState();
    } else if (mode == MatchMode::Together) {
        // In Together one finish clears the chapter for everyone: all members are placed 1 with
        // the same time and the match ends unranked.
        announce(finisher->name + " beat the chapter boss - chapter cleared together!");
        for (Member& member : members) {
            member.place = 1;
            member.finishTime = time;
        }
        finishMatch(false);
    }
}

void Lobby::onKnockOut(int victimId, int attackerId) {
    Member* victim = findMember(victimId);
    // Knock-outs count only in a running Battle, and a victim already out is ignored.
    if (role != Role::Host || !running || mode != MatchMode::Battle || !victim || victim->lives <= 0) return;
    ++victim->timesKnockedOut;
    --victim->lives;
    // A self-knock-out or an unknown attacker counts as falling out, and no attacker is credited.
    Member* attacker = attackerId != victimId ? findMember(attackerId) : nullptr;
    std::string text;
    if (attacker) {
        ++attacker->knockOuts;
        text = attacker->name + " knocked out " + victim->name + "!";
    } else {
        text = victim->name + " fell out of the arena!";
    }
    if (victim->lives == 0) text += "  " + victim->name + " is out!";
    announce(text);

    const int alive = countAlive(members);
    // Example: with 4 members the match ends when only 1 is left alive. A lone member ends it on
    // losing their last life.
    if ((members.size() >= 2 && alive < 2) || alive == 0)
        finishMatch(true);
    else
        sendLobbyState();
}

void Lobby::routeHit(int attackerId, int targetId, int hitKind, int damage, float dirX, float dirZ) {
    if (role != Role::Host || !running) return;
    const Member* target = findMember(targetId);
    // The host simulates its own player and the bots, so hits on them become local events. Any
    // other target's hit is forwarded only to the peer holding that member id.
    if (targetId == ownId || (target && target->bot)) {
        LobbyEvent hit;
        hit.kind = targetId == ownId ? LobbyEvent::Kind::HitTaken : LobbyEvent::Kind::BotHit;
        hit.attackerId = attackerId;
        hit.hitKind = hitKind;
        hit.damage = damage;
        hit.dirX = dirX;
        hit.dirZ = dirZ;
        if (hit.kind == LobbyEvent::Kind::BotHit) hit.targetId = targetId;
        events.push_back(std::move(hit));
        return;
    }
    const sf::Packet routed = makeMessagePacket(RoutedHitMessage{attackerId, HitReport{hitKind, damage, dirX, dirZ}});
    for (const auto& peer : peers)
        if (peer->memberId == targetId) peer->queue(routed);
}

void Lobby::finishMatch(bool ranked) {
    if (role != Role::Host) return;
    if (ranked) rankMembers(members, mode);
    running = false;
    sendLobbyState();
    queueOnWelcomed(makeMessagePacket(MatchOverMessage{}));
    LobbyEvent over;
    over.kind = LobbyEvent::Kind::MatchOver;
    events.push_back(std::move(over));
}

void Lobby::checkMatchEnd() {
    if (role != Role::Host || !running) return;
    const bool timeUp = mode == MatchMode::Battle ? matchClock >= battleTimeLimit : matchClock >= raceTimeLimit;
    if (mode == MatchMode::Together) return;
    if (timeUp) {
        finishMatch(true);
        return;
    }
    if (!isRace(mode)) return;
    // firstFinishClock stays -1 until someone finishes. After that the rest get
    // raceTimeAfterFirstFinish seconds.
    const bool afterFirstFinish = firstFinishClock >= 0.0f && matchClock - firstFinishClock >= raceTimeAfterFirstFinish;
    // Also catches a departure. Example: 3 members, 2 finished, the third leaves, so 2 members
    // with finishCount 2 ends the match.
    if (afterFirstFinish || finishCount >= static_cast<int>(members.size())) finishMatch(true);
}

void Lobby::checkDeparture() {
    if (role != Role::Host || !running || mode != MatchMode::Battle) return;
    const int alive = countAlive(members);
    const bool tooFewLeft = members.size() >= 2 && alive < 2;
    // tooFewLeft example: with 3 members, one leaves and one of the other two is out. aloneAndOut
    // needs the single member out of lives with no peers connected.
    const bool aloneAndOut = members.size() == 1 && alive == 0 && peers.empty();
    if (tooFewLeft || aloneAndOut) finishMatch(true);
}

}  // namespace mp
