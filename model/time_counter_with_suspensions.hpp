#pragma once
// A stopwatch for a level's play time that leaves out the moments it is suspended (animations, the
// application in the background). It reads the engine's monotonic clock, so a wall-clock change or
// a daylight-saving shift while a level runs changes nothing, and the counted time never goes
// negative. It counts only after start().
//
// States: running and suspended. start() runs from zero from either state; suspend() closes the
// running interval; proceed() opens a new one. Repeated suspend() or proceed() calls are harmless:
// the first one counts.
#include <cstdint>

#include "engine/date_time.hpp"

namespace model {

class TimeCounterWithSuspensions {
public:
    void start();
    void suspend();
    void proceed();
    // Time counted so far; changes nothing.
    engine::TimeSpan get() const;

private:
    engine::TimeSpan running_interval() const;

    engine::TimeSpan _reminder;            // the intervals that have ended
    int64_t _current_interval_start = 0;   // monotonic nanoseconds
    bool _is_suspended = false;
    bool _is_started = false;
};

}  // namespace model
