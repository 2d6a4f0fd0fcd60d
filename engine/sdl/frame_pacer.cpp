#include "engine/sdl/frame_pacer.hpp"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "engine/clock.hpp"
#include "engine/frame_loop.hpp"

namespace engine::sdl {
namespace {

int64_t now_ns() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

void FramePacer::after_frame(const FrameLoop& loop, bool presented_with_vsync) {
    const double quiet = loop.quiet_seconds();
    if (quiet > 0.0) {
        wait_quietly(quiet);
        return;
    }
    if (presented_with_vsync) {
        _next_frame_ns = 0;  // the display set the pace
        return;
    }
    sleep_to_next_frame();
}

void FramePacer::sleep_to_next_frame() {
    const int64_t now = now_ns();
    if (_next_frame_ns != 0 && now < _next_frame_ns) {
        using Steady = std::chrono::steady_clock;
        std::this_thread::sleep_until(
            Steady::time_point(std::chrono::duration_cast<Steady::duration>(std::chrono::nanoseconds(_next_frame_ns))));
        _next_frame_ns += frame_ns;
    } else if (_next_frame_ns != 0 && now < _next_frame_ns + frame_ns) {
        _next_frame_ns += frame_ns;  // a little late: keep the grid
    } else {
        _next_frame_ns = now + frame_ns;  // the first frame, or far behind: a new grid
    }
}

void FramePacer::wait_quietly(double seconds) {
    const int ms = std::max(1, static_cast<int>(std::ceil(seconds * 1000.0)));
    const int64_t before = now_ns();
    // Null: the event that ends the wait stays queued for the next frame's events.
    SDL_WaitEventTimeout(nullptr, ms);
    clock().add_quiet_time(static_cast<double>(now_ns() - before) * 1e-9);
    _next_frame_ns = 0;
    ++_quiet_waits;
}

}  // namespace engine::sdl
