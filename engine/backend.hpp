#pragma once
// What a back end gives the frame loop: the platform events of stage 1 (pointer, pause/resume,
// quit, screen size) and the drawing of stage 7. Both back ends (engine/headless, engine/sdl)
// implement it and run the one FrameLoop that connect_frame_loop wires.
#include "engine/frame_loop.hpp"

namespace engine {

class Scene;

class Backend {
public:
    virtual ~Backend() = default;
    // Stage 1: hands the platform's events to the scene (scene.pointer(), application_pause,
    // application_quit, screen::set_size).
    virtual void platform_events(Scene& scene) = 0;
    // Stage 7: draws the scene (Scene::visit_active gives the active objects in drawing order).
    virtual void draw(Scene& scene) = 0;
};

// Stages 1 and 7 from the back end, 3 to 6 and the end of the frame from the scene.
void connect_frame_loop(FrameLoop& loop, Scene& scene, Backend& backend);

}  // namespace engine
