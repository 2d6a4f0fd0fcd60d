#pragma once
// Paces the SDL back end's loop in a window: at most one frame per display refresh (vsync where
// the renderer has it, otherwise a sleep to the next 1/60 s on the monotonic clock), and no frames
// at all while nothing moves: the loop then waits for the next event, posted work or due time, and
// the clock counts that wait to game time (engine::Clock::add_quiet_time). Off-screen runs (tests,
// screenshots) are not paced.
#include <cstdint>

namespace engine {
class FrameLoop;
}

namespace engine::sdl {

class FramePacer {
public:
    static constexpr int64_t frame_ns = 1'000'000'000 / 60;

    // After a frame of the loop; `presented_with_vsync` when that frame's present waited for the
    // display.
    void after_frame(const FrameLoop& loop, bool presented_with_vsync);
    uint64_t quiet_waits() const { return _quiet_waits; }

private:
    void sleep_to_next_frame();
    void wait_quietly(double seconds);

    int64_t _next_frame_ns = 0;  // monotonic; 0: no frame grid yet
    uint64_t _quiet_waits = 0;
};

}  // namespace engine::sdl
