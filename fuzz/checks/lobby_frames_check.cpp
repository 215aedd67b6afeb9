/*
 * Fuzz check for the lobby's framing and message decoding. checkLobbyFrames feeds the stream to a
 * FrameDecoder in fixed-size pieces, and each frame it pops goes to checkFrame, which tries the
 * frame as every message type. A message that decodes must pass its soundness overload and
 * re-encode to an equal message. At the end the popped frames, framed again, must be the front of
 * the stream. Once push refuses bytes, it must keep refusing and failed() must agree.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "fuzz/checks/fuzz_check.h"
#include "multiplayer/frame_decoder.h"
#include "multiplayer/message_codec.h"

// The lobby's TCP stream as a peer could send it: the first byte sets how the rest is cut
// into the pieces the socket hands over, the rest is the stream. Every whole frame is read
// as every message, as the host and the client would.

namespace {

using namespace mp;

// Short wrapper for the soundness checks; it rejects NaN as well as both infinities.
bool finite(float value) { return std::isfinite(value); }

bool finiteReport(const PlayerReport& report) {
    return finite(report.x) && finite(report.y) && finite(report.z) && finite(report.facing) &&
           finite(report.progress);
}
bool finiteHit(const HitReport& hit) { return finite(hit.dirX) && finite(hit.dirZ); }

// What a decoded message may hold, whatever the bytes were.
std::string soundness(const LobbyStateMessage& state) {
    // maxLobbyMembers bounds what any decoded member list may hold, whatever count the bytes
    // claimed.
    if (state.members.size() > static_cast<std::size_t>(maxLobbyMembers)) return "a LobbyState of more than six";
    if (!finite(state.matchClock)) return "a LobbyState clock that is not finite";
    for (const LobbyStateMember& member : state.members)
        if (!finite(member.finishTime)) return "a finish time that is not finite";
    return {};
}
std::string soundness(const StateMessage& state) {
    return finiteReport(state.report) ? std::string() : "a State that is not finite";
}
std::string soundness(const ForwardedStateMessage& state) {
    return finiteReport(state.report) ? std::string() : "a forwarded State that is not finite";
}
std::string soundness(const FinishMessage& finish) {
    return finite(finish.finishTime) ? std::string() : "a finish time that is not finite";
}
std::string soundness(const HitMessage& hit) { return finiteHit(hit.hit) ? std::string() : "a Hit that is not finite"; }
std::string soundness(const RoutedHitMessage& hit) {
    return finiteHit(hit.hit) ? std::string() : "a routed Hit that is not finite";
}
// Fallback for message types with no float fields or limits; when the exact type matches, overload
// resolution prefers the non-template overloads above.
template <class Message>
std::string soundness(const Message&) {
    return {};
}

// A frame read as one message: when it reads, it must be sound and survive writing and
// reading again unchanged.
template <class Message>
std::string checkReading(ByteView frame, const char* name) {
    Message message;
    // A frame that does not decode as this type is not a fault, since a frame normally fits only
    // some of the types.
    if (!decodeMessage(frame, message)) return {};
    if (std::string fault = soundness(message); !fault.empty()) return fault;
    Message again;
    // Encodes the decoded message and decodes it again; if the codec cannot read its own output,
    // that counts as a fault.
    if (!decodeMessage(encodeMessage(message), again)) return std::string(name) + " does not read back";
    // Written as !(==) so the message types need only operator==.
    if (!(again == message)) return std::string(name) + " reads back changed";
    return {};
}

std::string checkFrame(ByteView frame) {
    if (frame.size() > maxFrameLength) return "a frame over the limit was handed out";
    // All sixteen readings are evaluated when the list is built, before the loop looks at any
    // result, and the first non-empty fault in this order is returned. A frame that decodes as
    // several types is held to every one of them.
    for (std::string fault : {checkReading<HelloMessage>(frame, "Hello"),
                              checkReading<WelcomeMessage>(frame, "Welcome"),
                              checkReading<RefuseMessage>(frame, "Refuse"),
                              checkReading<LobbyStateMessage>(frame, "LobbyState"),
                              checkReading<HeroMessage>(frame, "Hero"),
                              checkReading<StartMessage>(frame, "Start"),
                              checkReading<StateMessage>(frame, "State"),
                              checkReading<ForwardedStateMessage>(frame, "forwarded State"),
                              checkReading<FinishMessage>(frame, "Finish"),
                              checkReading<PingMessage>(frame, "Ping"),
                              checkReading<NoticeMessage>(frame, "Notice"),
                              checkReading<MatchOverMessage>(frame, "MatchOver"),
                              checkReading<ByeMessage>(frame, "Bye"),
                              checkReading<HitMessage>(frame, "Hit"),
                              checkReading<RoutedHitMessage>(frame, "routed Hit"),
                              checkReading<KnockOutMessage>(frame, "KnockOut")})
        if (!fault.empty()) return fault;
    return {};
}

std::string checkLobbyFrames(const std::string& input) {
    if (input.empty()) return {};
    // Piece size runs from 1 to 256: byte 0 gives one-byte pieces and byte 255 gives 256-byte
    // pieces, so frames split across pushes get exercised.
    const std::size_t piece = static_cast<std::uint8_t>(input[0]) + 1;
    const ByteView stream(reinterpret_cast<const std::uint8_t*>(input.data()) + 1, input.size() - 1);

    FrameDecoder decoder;
    Bytes rebuilt;  // the frames handed out, written as the stream carries them
    Bytes frame;
    bool refused = false;
    for (std::size_t at = 0; at < stream.size(); at += piece) {
        // The last piece is shorter when the stream size is not a multiple of the piece size: 10
        // bytes cut into pieces of 4 arrive as 4, 4 and 2.
        const ByteView bytes = stream.subspan(at, std::min(piece, stream.size() - at));
        const bool taken = decoder.push(bytes);
        // After one refusal, a later push must not be accepted again; the decoder has to stay
        // failed.
        if (refused && taken) return "the decoder took bytes after refusing";
        refused = !taken;
        // After every push, a false result from push must match failed(), and a true result must
        // match a decoder that has not failed.
        if (refused != decoder.failed()) return "push and failed() disagree";
        // Drains every complete frame after each push, so frames are checked as soon as they are
        // whole.
        while (decoder.popFrame(frame)) {
            if (std::string fault = checkFrame(frame); !fault.empty()) return fault;
            appendFrame(rebuilt, frame);
        }
    }
    // The rebuilt bytes must match the start of the stream exactly; the trailing bytes of an
    // incomplete frame, or those left after a refusal, may remain unmatched.
    if (rebuilt.size() > stream.size() || !std::equal(rebuilt.begin(), rebuilt.end(), stream.begin()))
        return "the frames handed out are not the front of the stream";
    return {};
}

}  // namespace

ZD_FUZZ_TARGET(lobby_frames, checkLobbyFrames);
