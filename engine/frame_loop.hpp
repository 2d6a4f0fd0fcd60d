#pragma once
// One frame of the engine, in the fixed order every back end uses:
// (1) platform events, (2) posted main-thread work and messages published off the main thread,
// (3) per-frame steps, (4) routines, (5) tweens, (6) deferred destruction, (7) drawing, then the
// routines waiting for the end of the frame. connect_frame_loop (engine/backend.hpp) fills the
// stages from a Scene and a back end.
#include <functional>

namespace engine {

struct FrameStages {
    std::function<void()> platform_events;
    std::function<void()> frame_steps;
    std::function<void()> routines;
    std::function<void()> tweens;
    std::function<void()> destruction;
    std::function<void()> drawing;
    std::function<void()> end_of_frame;
};

class FrameLoop {
public:
    FrameStages stages;
    // Runs one frame: advances the clock, then every stage in order.
    void step_frame();
    void run_frames(int count) {
        for (int i = 0; i < count; ++i) step_frame();
    }
};

}  // namespace engine
