#include "engine/frame_loop.hpp"

#include <algorithm>

#include "engine/clock.hpp"
#include "engine/main_thread.hpp"
#include "engine/messenger.hpp"
#include "engine/redraw.hpp"

namespace engine {

bool FrameLoop::step_frame() {
    clock().begin_frame();
    redraw::serve_due_frames();
    if (stages.platform_events) stages.platform_events();
    // Work from other threads and their messages may change anything.
    if (main_thread::run_posted() > 0) redraw::request();
    if (Messenger::default_instance().dispatch() > 0) redraw::request();
    if (stages.frame_steps) stages.frame_steps();
    if (stages.routines) stages.routines();
    if (stages.tweens) stages.tweens();
    if (stages.destruction) stages.destruction();
    // Taken before drawing: a change made after it (end of frame) is the next frame's.
    _last_drawn = redraw::take_request() || _frames_drawn == 0;
    if (_last_drawn) {
        if (stages.drawing) stages.drawing();
        ++_frames_drawn;
    }
    if (stages.end_of_frame) stages.end_of_frame();
    return _last_drawn;
}

double FrameLoop::quiet_seconds() const {
    if (_last_drawn || redraw::pending()) return 0.0;
    double wait = quiet_poll_seconds;
    if (stages.seconds_until_due) wait = std::min(wait, stages.seconds_until_due());
    return std::max(0.0, std::min(wait, redraw::seconds_until_requested_frame()));
}

}  // namespace engine
