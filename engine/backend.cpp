/*
 * Fills the frame loop's stages with calls into the scene and the back end. The handlers hold
 * references, so both objects must outlive the loop's use of them.
 */
#include "engine/backend.hpp"

#include "engine/scene.hpp"

namespace engine {

void connect_frame_loop(FrameLoop& loop, Scene& scene, Backend& backend) {
    loop.stages.platform_events = [&] { backend.platform_events(scene); };
    loop.stages.frame_steps = [&] { scene.run_frame_steps(); };
    loop.stages.routines = [&] { scene.run_routines(); };
    loop.stages.tweens = [&] { scene.run_tweens(); };
    loop.stages.destruction = [&] { scene.run_destruction(); };
    loop.stages.drawing = [&] { backend.draw(scene); };
    loop.stages.end_of_frame = [&] { scene.run_end_of_frame(); };
    loop.stages.seconds_until_due = [&] { return scene.seconds_until_due(); };
}

}  // namespace engine
