#pragma once
// One frame of the engine, in the fixed order every back end uses:
// (1) platform events, (2) posted main-thread work and messages published off the main thread,
// (3) per-frame steps, (4) routines, (5) tweens, (6) deferred destruction, (7) drawing, then the
// routines waiting for the end of the frame. connect_frame_loop (engine/backend.hpp) fills the
// stages from a Scene and a back end.
//
// Drawing runs only in a frame whose picture may differ from the last drawn one (engine/redraw.hpp
// says what marks a change); quiet_seconds tells a back end how long it may then wait.
#include <cstdint>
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
    // Real seconds until the scene needs a frame: 0 while something runs every frame (a tween, a
    // routine waiting for the next frame), the time to its earliest timed wait, or infinity.
    std::function<double()> seconds_until_due;
};

class FrameLoop {
public:
    // The longest quiet wait: routines waiting for a condition and the game's own per-frame checks
    // (a timed event, a song that ended) are looked at this often while nothing moves.
    static constexpr double quiet_poll_seconds = 0.1;

    FrameStages stages;
    // Runs one frame: advances the clock, then every stage in order, drawing only when something
    // changed the picture since the last drawn frame (the first frame is always drawn). True when
    // it drew.
    bool step_frame();
    void run_frames(int count) {
        for (int i = 0; i < count; ++i) step_frame();
    }
    uint64_t frames_drawn() const { return _frames_drawn; }
    // After a frame: 0 when the next frame should follow at the display rate (this one changed the
    // picture, or something moves); otherwise how long the loop may wait for an event first: until
    // the next due routine or requested frame, at most quiet_poll_seconds.
    double quiet_seconds() const;

private:
    uint64_t _frames_drawn = 0;
    bool _last_drawn = false;
};

}  // namespace engine
