#include "engine/frame_loop.hpp"

#include "engine/clock.hpp"
#include "engine/main_thread.hpp"
#include "engine/messenger.hpp"

namespace engine {

void FrameLoop::step_frame() {
    clock().begin_frame();
    if (stages.platform_events) stages.platform_events();
    main_thread::run_posted();
    Messenger::default_instance().dispatch();
    if (stages.frame_steps) stages.frame_steps();
    if (stages.routines) stages.routines();
    if (stages.tweens) stages.tweens();
    if (stages.destruction) stages.destruction();
    if (stages.drawing) stages.drawing();
    if (stages.end_of_frame) stages.end_of_frame();
}

}  // namespace engine
