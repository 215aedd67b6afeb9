/*
 * Turns a built Level or Stage into one text record and hashes that text into a 64-bit
 * fingerprint. The anonymous-namespace Dump class wraps an ostringstream behind chained writers.
 * Each per-type helper appends one labelled line per object with key=value pairs, and
 * dumpLevelInto walks the level's collections in a fixed order. dumpLevel and dumpStage each
 * create a fresh Dump, so no state carries over between calls. Elements are written in vector
 * order, so reordering them changes the text and the fingerprint.
 */
#include "tests/level/level_dump.h"

#include <cstdio>
#include <sstream>
#include <vector>

namespace {

// Every method appends to out_ and returns *this, so a whole line of fields can be chained in one
// expression. Nothing is ever cleared, so one Dump holds exactly one record.
class Dump {
public:
    // The leading space keeps each key on the same line as the value before it.
    Dump& key(const char* name) {
        out_ << ' ' << name << '=';
        return *this;
    }
    // The newline is written before the label, so the finished text begins with '\n' and has no
    // trailing newline.
    Dump& line(const char* name) {
        out_ << '\n' << name;
        return *this;
    }
    Dump& f(float v) {
        char text[32];
        // Nine significant digits are enough for any float to read back to the same bits. For
        // example, 0.1f prints as 0.100000001, so two floats one ulp apart never share a text.
        std::snprintf(text, sizeof text, "%.9g", double(v));
        out_ << text;
        return *this;
    }
    // Taking int64 lets bools, enums and 32-bit indices all use one overload. A bool prints as 0
    // or 1.
    Dump& i(std::int64_t v) {
        out_ << v;
        return *this;
    }
    Dump& v(const Vec3& p) {
        out_ << '(';
        f(p.x);
        out_ << ',';
        f(p.y);
        out_ << ',';
        f(p.z);
        out_ << ')';
        return *this;
    }
    Dump& s(const std::string& text) {
        // The quotes mark where the text starts and ends, so an empty name still leaves a visible
        // "" in the record.
        out_ << '"' << text << '"';
        return *this;
    }
    // For example, {3,7} is written as [3,7]. An empty list still writes [], so any change in
    // length shows.
    Dump& ints(const std::vector<std::int32_t>& list) {
        out_ << '[';
        for (std::size_t n = 0; n < list.size(); n++) out_ << (n ? "," : "") << list[n];
        out_ << ']';
        return *this;
    }
    // Each flag takes one character with no separator, so {true,false,true} is written as [101].
    Dump& flags(const std::vector<bool>& list) {
        out_ << '[';
        for (const bool flag : list) out_ << (flag ? '1' : '0');
        out_ << ']';
        return *this;
    }
    Dump& floats(const std::vector<float>& list) {
        out_ << '[';
        for (std::size_t n = 0; n < list.size(); n++) {
            if (n) out_ << ',';
            f(list[n]);
        }
        out_ << ']';
        return *this;
    }
    // No separator is needed because each tuple is closed by its own parentheses; two points give
    // [(..)(..)].
    Dump& points(const std::vector<Vec3>& list) {
        out_ << '[';
        for (const Vec3& p : list) v(p);
        out_ << ']';
        return *this;
    }
    std::string text() const { return out_.str(); }

private:
    std::ostringstream out_;
};

// Runtime fields such as pos, prevPos, spin and the crumble timers sit beside the home values. A
// build that leaves them at non-default values therefore still produces different text.
void dumpPlatform(Dump& d, const Platform& p) {
    d.line("platform").key("kind").i(p.kind).key("round").i(p.round).key("home").v(p.home).key("pos").v(p.pos);
    d.key("prev").v(p.prevPos).key("radius").f(p.radius).key("halfHeight").f(p.halfHeight);
    d.key("halfDepth").f(p.halfDepth).key("yaw").f(p.yaw).key("axis").v(p.axis).key("amplitude").f(p.amplitude);
    d.key("speed").f(p.speed).key("phase").f(p.phase).key("spin").f(p.spin).key("prevSpin").f(p.prevSpin);
    d.key("spinSpeed").f(p.spinSpeed).key("crumbleTimer").f(p.crumbleTimer).key("crumbleFall").f(p.crumbleFall);
    d.key("crumbleState").i(p.crumbleState).key("solid").i(p.solid).key("ghost").i(p.ghost);
    d.key("swallowed").i(p.swallowed).key("squash").f(p.squash).key("role").i(p.role);
    d.key("climbCentre").v(p.climbCentre);
}

// Flags and index-like fields such as platform, alive and tag go through i(), so a bool and an int
// of the same value print alike.
void dumpEnemy(Dump& d, const EnemySpawn& e) {
    d.line("enemy").key("kind").i(e.kind).key("pos").v(e.pos).key("home").v(e.home).key("yaw").f(e.yaw);
    d.key("phase").f(e.phase).key("fallSpeed").f(e.fallSpeed).key("platform").i(e.platform).key("alive").i(e.alive);
    d.key("size").f(e.size).key("deathTimer").f(e.deathTimer).key("tag").i(e.tag).key("waveGuard").i(e.waveGuard);
    d.key("dashTimer").f(e.dashTimer).key("dashVel").v(e.dashVel).key("hp").i(e.hp).key("elite").i(e.elite);
    d.key("splitChild").i(e.splitChild).key("state").i(e.state).key("stateTimer").f(e.stateTimer);
    d.key("hitCooldown").f(e.hitCooldown).key("hitFlash").f(e.hitFlash).key("aim").v(e.aimPoint);
    d.key("chargeDir").v(e.chargeDir);
}

// The label comes from the caller, so sparks, hearts and checkpoints share this helper but stay
// distinguishable in the text.
void dumpPickups(Dump& d, const char* name, const std::vector<PickupSpot>& list) {
    for (const PickupSpot& spot : list) d.line(name).key("pos").v(spot.pos).key("taken").i(spot.taken);
}

// The label separates pads from rings. Each link line carries both endpoints and the yaw.
void dumpLinks(Dump& d, const char* name, const std::vector<LaunchLink>& list) {
    for (const LaunchLink& link : list) d.line(name).key("from").v(link.from).key("to").v(link.to).key("yaw").f(link.yaw);
}

void dumpPuzzle(Dump& d, const Puzzle& p) {
    d.line("puzzle").key("kind").i(p.kind).key("room").i(p.room).key("points").points(p.points);
    d.key("pieces").ints(p.pieces).key("state").flags(p.state).key("startState").flags(p.startState);
    d.key("order").ints(p.order).key("progress").i(p.progress).key("showClock").f(p.showClock);
    d.key("flashTimer").f(p.flashTimer).key("flashPiece").i(p.flashPiece).key("countdown").f(p.countdown);
    d.key("timeLimit").f(p.timeLimit).key("resetSpot").v(p.resetSpot).key("hasResetSpot").i(p.hasResetSpot);
    d.key("crate").i(p.crate).key("crateCell").v(p.crateCell).key("crateStart").v(p.crateStart);
    d.key("goal").v(p.goal).key("cratePrev").v(p.cratePrev).key("glideTimer").f(p.glideTimer);
    d.key("blocks").points(p.blocks).key("waves").i(p.waves).key("waveSize").i(p.waveSize);
    d.key("wavesSpawned").i(p.wavesSpawned).key("waveTimer").f(p.waveTimer).key("brawlStarted").i(p.brawlStarted);
    d.key("fragments").points(p.fragments).key("fragmentPaths");
    // The fragment paths have no enclosing bracket. Each inner path is written as its own
    // bracketed list, back to back, so both the number of paths and each path's length show: paths
    // {1,2} and {} give [1,2][].
    for (const std::vector<std::int32_t>& path : p.fragmentPaths) d.ints(path);
    d.key("found").flags(p.found).key("reveal").ints(p.reveal).key("solved").i(p.solved);
    d.key("entered").i(p.entered).key("solvedAt").f(p.solvedAt);
}

// Any field left out of this walk, or out of the helpers it calls, is invisible to the dumps and
// so to the golden fingerprints.
void dumpLevelInto(Dump& d, const Level& level) {
    d.line("level").key("chapter").i(level.chapter).key("world").i(level.world);
    for (const Platform& p : level.platforms) dumpPlatform(d, p);
    for (const EnemySpawn& e : level.enemies) dumpEnemy(d, e);
    dumpPickups(d, "spark", level.sparks);
    dumpPickups(d, "heart", level.hearts);
    // Single-valued items always get one line, whatever their flags say. The portal line appears
    // even when its has flag is 0.
    d.line("lostPage").key("spot").v(level.lostPageSpot).key("found").i(level.lostPageFound);
    d.line("portal").key("spot").v(level.portalSpot).key("used").i(level.portalUsed).key("has").i(level.hasPortal);
    dumpPickups(d, "checkpoint", level.checkpoints);
    for (const Geyser& g : level.geysers) {
        d.line("geyser").key("platform").i(g.platform).key("offset").v(g.offset).key("timer").f(g.timer);
        d.key("period").f(g.period);
    }
    for (const Decoration& o : level.decorations) {
        d.line("decoration").key("pos").v(o.pos).key("style").i(o.style).key("scale").f(o.scale).key("yaw").f(o.yaw);
        // The distant field is written under the key "far".
        d.key("far").i(o.distant).key("swallowed").i(o.swallowed);
    }
    for (const Puzzle& p : level.puzzles) dumpPuzzle(d, p);
    for (const RegionGate& g : level.gates) {
        d.line("gate").key("kind").i(g.kind).key("name").s(g.name).key("platform").i(g.platform).key("pos").v(g.pos);
        d.key("yaw").f(g.yaw);
    }
    for (const SilenceChase& c : level.chases) {
        d.line("chase").key("path").points(c.path).key("start").i(c.startPlatform).key("end").i(c.endPlatform);
        d.key("speed").f(c.speed).key("distance").f(c.distance).key("started").i(c.started);
        d.key("escaped").i(c.escaped).key("platforms").ints(c.platforms).key("distances").floats(c.platformDistances);
        d.key("eaten").ints(c.eaten);
    }
    for (const BossArena& a : level.arenas) {
        d.line("arena").key("centre").v(a.centre).key("entry").v(a.entry).key("radius").f(a.radius);
        d.key("platform").i(a.platform).key("boss").i(a.boss).key("platforms").ints(a.platforms);
        d.key("warpOpen").i(a.warpOpen);
    }
    for (const Rail& r : level.rails) {
        d.line("rail").key("points").points(r.points).key("lengths").floats(r.lengths).key("length").f(r.length);
    }
    dumpLinks(d, "pad", level.pads);
    dumpLinks(d, "ring", level.rings);
    for (const HiddenRelic& r : level.relics) {
        d.line("relic").key("pos").v(r.pos).key("saveBit").i(r.saveBit).key("found").i(r.found);
    }
    for (const AmbushSpot& a : level.ambushes) {
        d.line("ambush").key("platform").i(a.platform).key("wavesSpawned").i(a.wavesSpawned).key("waves").i(a.waves);
        d.key("active").i(a.active).key("beaten").i(a.beaten).key("waveTimer").f(a.waveTimer);
    }
    d.line("trial").key("centre").v(level.trialCentre).key("orbs").points(level.trialOrbs);
    d.key("taken").flags(level.trialTaken).key("running").i(level.trialRunning).key("beaten").i(level.trialBeaten);
    d.key("timeLeft").f(level.trialTimeLeft).key("time").f(level.trialTime).key("cooldown").f(level.trialCooldown);
    d.key("has").i(level.hasTrial);
    d.line("route").key("platforms").ints(level.route).key("hub").i(level.hubPlatform);
    d.key("hubRadius").f(level.hubRadius).key("ghostSteps").ints(level.ghostSteps);
    d.key("regionStarts").ints(level.regionStarts);
    d.line("start").v(level.startPoint);
    d.line("finalArena").key("centre").v(level.finalArena.centre).key("entry").v(level.finalArena.entry);
    d.key("radius").f(level.finalArena.radius).key("platform").i(level.finalArena.platform);
    // The value follows the label directly, with no key, and the clock is chained onto the same
    // line.
    d.line("killHeight").f(level.killHeight).key("clock").f(level.clock);
}

}  // namespace

// A fresh writer is used per call, so repeated dumps of the same level give identical text.
std::string dumpLevel(const Level& level) {
    Dump d;
    dumpLevelInto(d, level);
    return d.text();
}

// The stage's own fields come first, then the embedded level's full dump is appended to the same
// text.
std::string dumpStage(const Stage& stage) {
    Dump d;
    d.line("stage").key("name").s(stage.name).key("spawns").points(stage.spawns);
    d.key("itemPoints").points(stage.itemPoints).key("orbPoints").points(stage.orbPoints);
    d.key("courseLine").points(stage.courseLine).key("finish").v(stage.finish);
    dumpLevelInto(d, stage.level);
    return d.text();
}

std::uint64_t fingerprint(const std::string& text) {
    // 64-bit FNV-1a: start from the offset basis, then for each byte xor it in and multiply by the
    // prime, with the product wrapping modulo 2^64.
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : text) {
        // Casting through uint8_t feeds bytes as 0 to 255, so characters with the high bit set are
        // not sign-extended on platforms where char is signed.
        hash ^= std::uint8_t(c);
        hash *= 1099511628211ull;
    }
    return hash;
}
