#pragma once
// The engine clock: frame delta and game time (advanced once per frame by the loop), the local and
// UTC wall clock, and a monotonic clock that never goes back. Everything that measures time reads
// engine::clock(); tests install a TestClock and move it by hand.
#include <cstdint>
#include <memory>

#include "engine/date_time.hpp"

namespace engine {

class Clock {
public:
    virtual ~Clock() = default;
    // Seconds of the last frame, and game seconds since start (the frame deltas and the quiet waits).
    double frame_delta() const { return _frame_delta; }
    double game_time() const { return _game_time; }
    uint64_t frame_count() const { return _frame_count; }
    // Real seconds since the clock began, from the monotonic source.
    double real_time() const { return static_cast<double>(monotonic_ns() - _start_ns) * 1e-9; }

    virtual DateTime utc_now() const = 0;
    DateTime now() const { return utc_now().to_local_time(); }
    virtual int64_t monotonic_ns() const = 0;

    // Called by the frame loop at the start of each frame.
    virtual void begin_frame() = 0;
    // The loop waited this long between frames because nothing moved. It counts to game time at the
    // next frame but not to that frame's delta, so whatever starts moving then starts smoothly.
    virtual void add_quiet_time(double) {}

protected:
    void record_frame(double delta, double quiet = 0.0) {
        _frame_delta = delta;
        _game_time += delta + quiet;
        ++_frame_count;
    }
    int64_t _start_ns = 0;

private:
    double _frame_delta = 0.0;
    double _game_time = 0.0;
    uint64_t _frame_count = 0;
};

// System clocks; the frame delta is the monotonic time since the previous frame less the quiet
// waits, capped so that a long stall (a debugger, a suspended process) does not jump animations.
class RealClock final : public Clock {
public:
    RealClock();
    DateTime utc_now() const override;
    int64_t monotonic_ns() const override;
    void begin_frame() override;
    void add_quiet_time(double seconds) override { _quiet_seconds += seconds; }
    static constexpr double max_frame_delta = 0.1;

private:
    int64_t _last_frame_ns = 0;
    double _quiet_seconds = 0.0;
};

// A clock a test sets and moves: every begin_frame advances the wall clock, the monotonic clock and
// game time by the fixed step. The wall clock alone can be set (a clock change) with set_utc_now.
class TestClock final : public Clock {
public:
    explicit TestClock(DateTime utc_start = DateTime::from_parts(2024, 1, 1, 12, 0, 0, 0, DateTimeKind::utc),
                       double step_seconds = 1.0 / 60.0);
    DateTime utc_now() const override { return _utc_now; }
    int64_t monotonic_ns() const override { return _monotonic_ns; }
    void begin_frame() override;

    void set_step(double seconds) { _step = seconds; }
    double step() const { return _step; }
    // Moves wall and monotonic clocks without a frame (time passing between frames).
    void advance(double seconds);
    void set_utc_now(DateTime utc) { _utc_now = utc.with_kind(DateTimeKind::utc); }

private:
    DateTime _utc_now;
    int64_t _monotonic_ns = 0;
    double _advanced_seconds = 0.0;  // the total moved; whole ticks and nanoseconds are taken from it
    double _step;
};

Clock& clock();
// Installs a clock (the engine keeps ownership); returns the one installed before.
std::unique_ptr<Clock> set_clock(std::unique_ptr<Clock> clock);
// Convenience for tests: installs a fresh TestClock and returns it.
TestClock& install_test_clock(DateTime utc_start = DateTime::from_parts(2024, 1, 1, 12, 0, 0, 0, DateTimeKind::utc),
                              double step_seconds = 1.0 / 60.0);

}  // namespace engine
