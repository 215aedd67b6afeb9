#include "render/frame_fence.h"

#include <cstdint>

#include <SFML/OpenGL.hpp>
#include <SFML/Window/Context.hpp>

namespace {

// Fences came with GL 3.2; the game's own headers are GL 1.x, so they are looked up at run time.
struct SyncObjectTag;
using SyncObject = SyncObjectTag*;
using FenceSyncFunction = SyncObject(APIENTRY*)(GLenum, GLbitfield);
using ClientWaitSyncFunction = GLenum(APIENTRY*)(SyncObject, GLbitfield, std::uint64_t);
using DeleteSyncFunction = void(APIENTRY*)(SyncObject);
constexpr GLenum kSyncGpuCommandsComplete = 0x9117;
constexpr GLenum kTimeoutExpired = 0x911B;
constexpr std::uint64_t kWaitStepNs = 1000000000;

struct SyncFunctions {
    FenceSyncFunction fenceSync = nullptr;
    ClientWaitSyncFunction clientWaitSync = nullptr;
    DeleteSyncFunction deleteSync = nullptr;

    bool available() const { return fenceSync && clientWaitSync && deleteSync; }
};

// A name the driver does not know can still give a function that does nothing, so the
// extension decides.
const SyncFunctions& syncFunctions() {
    static const SyncFunctions functions = [] {
        SyncFunctions found;
        if (!sf::Context::isExtensionAvailable("GL_ARB_sync")) return found;
        found.fenceSync = reinterpret_cast<FenceSyncFunction>(sf::Context::getFunction("glFenceSync"));
        found.clientWaitSync = reinterpret_cast<ClientWaitSyncFunction>(sf::Context::getFunction("glClientWaitSync"));
        found.deleteSync = reinterpret_cast<DeleteSyncFunction>(sf::Context::getFunction("glDeleteSync"));
        return found;
    }();
    return functions;
}

}  // namespace

FrameFence::~FrameFence() {
    if (previous) syncFunctions().deleteSync(static_cast<SyncObject>(previous));
}

void FrameFence::endFrame() {
    const SyncFunctions& gl = syncFunctions();
    const SyncObject current = gl.available() ? gl.fenceSync(kSyncGpuCommandsComplete, 0) : nullptr;
    if (!current) {
        glFinish();
        return;
    }
    glFlush();  // this frame's drawing starts while the next frame is worked out
    if (previous) {
        const SyncObject before = static_cast<SyncObject>(previous);
        while (gl.clientWaitSync(before, 0, kWaitStepNs) == kTimeoutExpired) {
        }
        gl.deleteSync(before);
    }
    previous = current;
}
