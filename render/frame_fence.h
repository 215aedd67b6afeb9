#pragma once

// Keeps an off-screen target's frames from piling up in the GL driver: each frame's end
// waits until the frame before it is done, so at most two frames are ever in flight while
// the next frame's game work overlaps the last one's drawing. Call endFrame with the
// target's context active; a GL without fences finishes every frame instead.
class FrameFence {
public:
    FrameFence() = default;
    ~FrameFence();
    FrameFence(const FrameFence&) = delete;
    FrameFence& operator=(const FrameFence&) = delete;

    void endFrame();

private:
    void* previous = nullptr;  // the fence at the end of the frame before
};
