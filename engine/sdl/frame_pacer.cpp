/*
 * Ends each frame with one of two waits: a sleep to the next refresh, or an event wait when the
 * loop reports quiet seconds. Both leave their end time in _frame_start_ns, from which the next
 * sleep is reckoned.
 */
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

FramePacer::FramePacer(int refresh_hz) : _frame_ns(1'000'000'000 / (refresh_hz > 0 ? refresh_hz : 60)) {}

void FramePacer::after_frame(const FrameLoop& loop) {
    const double quiet = loop.quiet_seconds();
    if (quiet > 0.0) {
        wait_quietly(quiet);
        return;
    }
    sleep_to_next_frame();
}

void FramePacer::sleep_to_next_frame() {
    const int64_t next = _frame_start_ns + _frame_ns;
    int64_t now = now_ns();
    // A late frame gets no sleep, and the next is counted from now, so lateness is not made up by
    // shorter frames.
    if (_frame_start_ns != 0 && now < next) {
        using Steady = std::chrono::steady_clock;
        std::this_thread::sleep_until(
            Steady::time_point(std::chrono::duration_cast<Steady::duration>(std::chrono::nanoseconds(next))));
        now = std::max(now_ns(), next);
    }
    _frame_start_ns = now;
}

void FramePacer::wait_quietly(double seconds) {
    // Rounded up: 0.2 ms becomes 1 ms, since a timeout of 0 would return at once.
    const int ms = std::max(1, static_cast<int>(std::ceil(seconds * 1000.0)));
    const int64_t before = now_ns();
    // Null: the event that ends the wait stays queued for the next frame's events.
    SDL_WaitEventTimeout(nullptr, ms);
    const int64_t after = now_ns();
    // The measured time counts, because an event can end the wait early.
    clock().add_quiet_time(static_cast<double>(after - before) * 1e-9);
    _frame_start_ns = after;
    ++_quiet_waits;
}

}  // namespace engine::sdl
