/*
 * Adds up running time as a stored sum of closed intervals plus the one still open. suspend moves
 * the open interval into the sum, and proceed takes a new start time, which leaves the pause out.
 */
#include "model/time_counter_with_suspensions.hpp"

#include <algorithm>

#include "engine/clock.hpp"

namespace model {

namespace {
int64_t now_ns() { return engine::clock().monotonic_ns(); }
}  // namespace

void TimeCounterWithSuspensions::start() {
    _reminder = {};
    _current_interval_start = now_ns();
    _is_suspended = false;
    _is_started = true;
}

void TimeCounterWithSuspensions::suspend() {
    if (_is_suspended || !_is_started) return;
    _is_suspended = true;
    _reminder = _reminder + running_interval();
}

void TimeCounterWithSuspensions::proceed() {
    if (!_is_suspended) return;
    _is_suspended = false;
    _current_interval_start = now_ns();
}

engine::TimeSpan TimeCounterWithSuspensions::get() const {
    if (!_is_started || _is_suspended) return _reminder;
    return _reminder + running_interval();
}

engine::TimeSpan TimeCounterWithSuspensions::running_interval() const {
    // Clamped at zero, then divided into 100 ns ticks: 1.5 s is 1,500,000,000 ns, or 15,000,000
    // ticks.
    const int64_t elapsed_ns = std::max<int64_t>(now_ns() - _current_interval_start, 0);
    return {elapsed_ns / 100};
}

}  // namespace model
