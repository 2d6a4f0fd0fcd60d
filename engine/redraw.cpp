/*
 * Holds one redraw flag and a list of monotonic deadlines, which the frame loop reads and clears.
 * A deadline falling due does not raise the flag, so drawing that frame still needs request(). The
 * mutex covers just the waker.
 */
#include "engine/redraw.hpp"

#include <algorithm>
#include <limits>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/clock.hpp"

namespace engine::redraw {
namespace {

struct State {
    bool requested = false;
    std::vector<int64_t> frame_deadlines_ns;  // monotonic
    std::mutex waker_mutex;
    std::function<void()> waker;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

void request() { state().requested = true; }

void frame_in(double seconds) {
    // Negative delays become 0, due at once; the cap of 1e6 s gives at most 1e15 ns, well inside
    // int64_t.
    const double ns = std::clamp(seconds, 0.0, 1e6) * 1e9;
    state().frame_deadlines_ns.push_back(clock().monotonic_ns() + static_cast<int64_t>(ns));
}

void wake() {
    std::lock_guard lock(state().waker_mutex);
    // The waker runs with the mutex held, so it must not call wake() or set_waker() itself.
    if (state().waker) state().waker();
}

void set_waker(std::function<void()> waker) {
    std::lock_guard lock(state().waker_mutex);
    state().waker = std::move(waker);
}

bool take_request() { return std::exchange(state().requested, false); }
bool pending() { return state().requested; }

double seconds_until_requested_frame() {
    const auto& deadlines = state().frame_deadlines_ns;
    if (deadlines.empty()) return std::numeric_limits<double>::infinity();
    const int64_t first = *std::min_element(deadlines.begin(), deadlines.end());
    return std::max(0.0, static_cast<double>(first - clock().monotonic_ns()) * 1e-9);
}

void serve_due_frames() {
    const int64_t now = clock().monotonic_ns();
    std::erase_if(state().frame_deadlines_ns, [now](int64_t at) { return at <= now; });
}

size_t waiting_frames() { return state().frame_deadlines_ns.size(); }

void reset() {
    // The installed waker stays in place.
    state().requested = false;
    state().frame_deadlines_ns.clear();
}

}  // namespace engine::redraw
