#pragma once
// Paces the SDL back end's loop in a window: at most one frame per display refresh, and no frames
// at all while nothing moves: the loop then waits for the next event, posted work or due time, and
// the clock counts that wait to game time (engine::Clock::add_quiet_time). Off-screen runs (tests,
// screenshots) are not paced.
//
// Frames are held at least one refresh apart on the monotonic clock whatever the renderer says of
// its vsync: a present that waited for the display needs no sleep, one that did not (SDL's
// software renderer claims vsync it does not do) gets the sleep to the next frame time.
#include <cstdint>

namespace engine {
class FrameLoop;
}

namespace engine::sdl {

class FramePacer {
public:
    // The display's refresh rate in Hz; 0 or less when unknown (then 60).
    explicit FramePacer(int refresh_hz = 0);

    // After a frame of the loop.
    void after_frame(const FrameLoop& loop);
    int64_t frame_ns() const { return _frame_ns; }
    uint64_t quiet_waits() const { return _quiet_waits; }

private:
    void sleep_to_next_frame();
    void wait_quietly(double seconds);

    int64_t _frame_ns;
    int64_t _frame_start_ns = 0;  // monotonic; 0: no frame yet
    uint64_t _quiet_waits = 0;
};

}  // namespace engine::sdl
