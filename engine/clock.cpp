/*
 * Implements the system clock and the hand-moved test clock, and holds the one installed. Each
 * frame, the real clock splits the measured time into a capped delta and the quiet wait, while the
 * test clock moves by its fixed step. Both then pass the result to record_frame.
 */
#include "engine/clock.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace engine {
namespace {
std::unique_ptr<Clock>& installed() {
    static std::unique_ptr<Clock> clock = std::make_unique<RealClock>();
    return clock;
}
}  // namespace

RealClock::RealClock() {
    _start_ns = monotonic_ns();
    _last_frame_ns = _start_ns;
}

DateTime RealClock::utc_now() const {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    // Nanoseconds divided by 100 give ticks of 100 ns.
    const auto ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
    return DateTime::from_unix_seconds(0, ticks);
}

int64_t RealClock::monotonic_ns() const {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void RealClock::begin_frame() {
    const int64_t now = monotonic_ns();
    const double elapsed = static_cast<double>(now - _last_frame_ns) * 1e-9;
    // Kept within the elapsed time so the delta cannot turn negative. Of 0.50 s with 0.48 s quiet,
    // 0.02 s is delta; with no quiet time the delta would be cut to 0.1 and the other 0.4 s left
    // out of game time.
    const double quiet = std::clamp(_quiet_seconds, 0.0, elapsed);
    _quiet_seconds = 0.0;
    _last_frame_ns = now;
    record_frame(std::min(elapsed - quiet, max_frame_delta), quiet);
}

TestClock::TestClock(DateTime utc_start, double step_seconds)
    : _utc_now(utc_start.with_kind(DateTimeKind::utc)), _step(step_seconds) {
    _start_ns = 0;
}

void TestClock::advance(double seconds) {
    // Rounded from the running total, so that steps like 1/60 s do not lose a fraction of a tick
    // every frame and fall behind game time.
    const double before = _advanced_seconds;
    _advanced_seconds += seconds;
    auto whole = [](double s, double per_second) { return static_cast<int64_t>(std::llround(s * per_second)); };
    // Steps of 1/60 s move 166667, 166666 and 166667 ticks, exactly 500000 after three.
    _utc_now = _utc_now.add(TimeSpan{whole(_advanced_seconds, 1e7) - whole(before, 1e7)});
    _monotonic_ns += whole(_advanced_seconds, 1e9) - whole(before, 1e9);
}

void TestClock::begin_frame() {
    advance(_step);
    record_frame(_step);
}

Clock& clock() { return *installed(); }

std::unique_ptr<Clock> set_clock(std::unique_ptr<Clock> clock) {
    std::unique_ptr<Clock> old = std::move(installed());
    // The new clock must not be null, as clock() dereferences it unchecked.
    installed() = std::move(clock);
    return old;
}

TestClock& install_test_clock(DateTime utc_start, double step_seconds) {
    auto clock = std::make_unique<TestClock>(utc_start, step_seconds);
    TestClock& ref = *clock;
    // The result is dropped, which destroys the previous clock; references to it end here.
    set_clock(std::move(clock));
    return ref;
}

}  // namespace engine
