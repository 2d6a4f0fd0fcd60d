/*
 * Advances coroutines step by step, descending through nested children to the innermost wait and
 * resuming once that wait is over. The runner keeps entries in start order and ends one by marking
 * it stopped. compact() frees the marked entries, and is held back while the stepping counter is
 * above zero so that no coroutine is destroyed while it runs.
 */
#include <algorithm>
#include <limits>
#include <stdexcept>

#include "engine/clock.hpp"
#include "engine/component.hpp"
#include "engine/log.hpp"
#include "engine/routine_runner.hpp"

namespace engine {

bool RoutineState::wait_over() const {
    switch (_wait) {
        case Wait::none:
        case Wait::frame:
        case Wait::end_of_frame: return true;
        // A microsecond of slack: frame steps add up with rounding (1/60 s is not a whole ns).
        case Wait::game_seconds: return clock().game_time() + 1e-6 >= _wait_until;
        case Wait::real_seconds: return clock().real_time() + 1e-6 >= _wait_until;
        case Wait::until: return !_condition || _condition();
    }
    return true;
}

void RoutineState::set_wait_seconds(double seconds, bool real) {
    _wait = real ? Wait::real_seconds : Wait::game_seconds;
    // Stored as an absolute time on the chosen clock: 0.3 s asked for at game time 10.0 is over at
    // 10.3.
    _wait_until = (real ? clock().real_time() : clock().game_time()) + seconds;
}

RoutineState::Wait RoutineState::innermost_wait() const {
    const RoutineState* s = this;
    while (s->_child) s = s->_child;
    return s->_wait;
}

double RoutineState::seconds_until_due() const {
    const RoutineState* s = this;
    while (s->_child) s = s->_child;
    switch (s->_wait) {
        case Wait::game_seconds: return std::max(0.0, s->_wait_until - clock().game_time());
        case Wait::real_seconds: return std::max(0.0, s->_wait_until - clock().real_time());
        case Wait::until: return std::numeric_limits<double>::infinity();
        default: return 0.0;
    }
}

bool RoutineState::step() {
    if (_done) return false;
    if (_child) {
        if (_child->step()) return true;
        // Cleared before the resume below, since the parent may then destroy the child or begin
        // another one.
        _child = nullptr;  // the child ended: the parent goes on in this same step
    } else if (!wait_over()) {
        return true;
    }
    // Reset before resuming: the body sets its next wait while it runs, and clearing afterwards
    // would wipe that out.
    _wait = Wait::none;
    _condition = nullptr;
    // No redraw by itself: a routine that only waits on work in progress (a download, a worker)
    // changes nothing on screen, and what it does change goes through setters that ask for one.
    _self.resume();
    // A child's exception is logged in the child's own step and goes no further; the parent
    // continues with the child's last value.
    if (_error) {
        try {
            std::rethrow_exception(_error);
        } catch (const std::exception& e) {
            log::error(std::string("routine ended by an exception: ") + e.what());
        } catch (...) {
            log::error("routine ended by an exception");
        }
        _error = nullptr;
    }
    return !_done;
}

RoutineHandle RoutineRunner::start(const Component& owner, std::unique_ptr<AnyRoutine> routine) {
    auto entry = std::make_unique<Entry>(
        Entry{_next_id++, &owner, owner.life_token(), std::move(routine), clock().frame_count()});
    Entry& e = *entry;
    _entries.push_back(std::move(entry));
    step(e);
    if (_stepping == 0) compact();
    return RoutineHandle{e.id};
}

void RoutineRunner::step(Entry& e) {
    if (e.stopped) return;
    // Checked before the resume, so a routine whose owner is gone never runs again.
    if (!*e.owner_alive) {
        e.stopped = true;
        return;
    }
    // A counter, not a flag, because steps nest: a routine that starts another raises it to 2, and
    // the inner start() must not compact.
    ++_stepping;
    const bool running = e.routine->state().step();
    --_stepping;
    if (!running) e.stopped = true;
}

void RoutineRunner::stop(RoutineHandle handle) {
    // Ids begin at 1, so a default handle (id 0) matches nothing.
    for (auto& e : _entries)
        if (e->id == handle._id) e->stopped = true;
    if (_stepping == 0) compact();
}

void RoutineRunner::stop_owned_by(const Component& owner) {
    for (auto& e : _entries)
        if (e->owner == &owner) e->stopped = true;
    if (_stepping == 0) compact();
}

bool RoutineRunner::is_running(RoutineHandle handle) const {
    return std::any_of(_entries.begin(), _entries.end(),
                       [&](const auto& e) { return e->id == handle._id && !e->stopped; });
}

size_t RoutineRunner::running_count() const {
    return static_cast<size_t>(
        std::count_if(_entries.begin(), _entries.end(), [](const auto& e) { return !e->stopped; }));
}

size_t RoutineRunner::running_count(const Component& owner) const {
    return static_cast<size_t>(std::count_if(_entries.begin(), _entries.end(), [&](const auto& e) {
        return !e->stopped && e->owner == &owner;
    }));
}

double RoutineRunner::seconds_until_due() const {
    double due = std::numeric_limits<double>::infinity();
    for (const auto& e : _entries)
        if (!e->stopped) due = std::min(due, e->routine->state().seconds_until_due());
    return due;
}

void RoutineRunner::run() {
    const uint64_t frame = clock().frame_count();
    // Routines started during the loop are appended past this count, and nothing is erased while a
    // step runs, so the indices stay valid.
    const size_t count = _entries.size();
    for (size_t i = 0; i < count; ++i) {
        // Entries live on the heap, so this reference survives the list growing during the step.
        Entry& e = *_entries[i];
        // start() has already given a routine of this frame its step.
        if (e.stopped || e.started_frame == frame) continue;
        if (e.routine->state().innermost_wait() == RoutineState::Wait::end_of_frame) continue;
        step(e);
    }
    if (_stepping == 0) compact();
}

void RoutineRunner::run_end_of_frame() {
    const size_t count = _entries.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = *_entries[i];
        // No check of the starting frame here: a routine started in this frame that waits for its
        // end is resumed in the same frame.
        if (e.stopped) continue;
        if (e.routine->state().innermost_wait() != RoutineState::Wait::end_of_frame) continue;
        step(e);
    }
    if (_stepping == 0) compact();
}

void RoutineRunner::compact() {
    // Moving the stopped entries out first: freeing a coroutine may destroy objects whose
    // destructors touch this list.
    std::vector<std::unique_ptr<Entry>> finished;
    // Stable, to keep the start order: with 2 stopped among 1, 2, 3, the list becomes 1, 3.
    auto keep = std::stable_partition(_entries.begin(), _entries.end(), [](const auto& e) { return !e->stopped; });
    for (auto it = keep; it != _entries.end(); ++it) finished.push_back(std::move(*it));
    // The emptied slots go before the coroutines do: `finished` is destroyed on return, when the
    // list is already consistent.
    _entries.erase(keep, _entries.end());
}

}  // namespace engine
