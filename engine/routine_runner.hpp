#pragma once
// The scene's list of running routines (started through Component::start_routine). Stage 4 steps
// each once per frame in start order; stopping is always safe, also from inside a routine (the
// coroutine is freed once no routine is being stepped).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/routine.hpp"

namespace engine {

class Component;

class RoutineRunner {
public:
    // Steps the routine once at once; keeps it if it has not ended.
    RoutineHandle start(const Component& owner, std::unique_ptr<AnyRoutine> routine);
    void stop(RoutineHandle handle);
    void stop_owned_by(const Component& owner);
    bool is_running(RoutineHandle handle) const;
    size_t running_count() const;
    size_t running_count(const Component& owner) const;
    // The soonest any running routine needs a step (RoutineState::seconds_until_due).
    double seconds_until_due() const;

    // Stage 4: every routine not started in this frame and not waiting for the end of the frame.
    void run();
    // After drawing: the routines waiting for the end of the frame.
    void run_end_of_frame();

private:
    struct Entry {
        uint64_t id;
        const Component* owner;
        std::shared_ptr<bool> owner_alive;
        std::unique_ptr<AnyRoutine> routine;
        uint64_t started_frame;
        bool stopped = false;
    };
    void step(Entry& e);
    void compact();

    std::vector<std::unique_ptr<Entry>> _entries;
    uint64_t _next_id = 1;
    int _stepping = 0;
};

}  // namespace engine
