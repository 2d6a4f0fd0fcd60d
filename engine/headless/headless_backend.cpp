/*
 * Runs a scene from code one frame at a time, with scripted input in place of a window's. Pointer
 * and application calls append closures to one queue, which the loop's platform stage hands to the
 * scene in the next frame; a screen size change skips the queue. The constructor installs the test
 * clock before it connects the loop, and the stepping methods then run frames against that clock.
 */
#include "engine/headless/headless_backend.hpp"

#include "engine/camera.hpp"
#include "engine/pointer.hpp"
#include "engine/redraw.hpp"
#include "engine/scene.hpp"
#include "engine/screen.hpp"
#include "engine/ui_event_system.hpp"
#include "engine/url.hpp"

namespace engine {

HeadlessBackend::HeadlessBackend(Scene& scene, const Options& options)
    : _scene(&scene), _clock(&install_test_clock(options.utc_start, options.frame_step_seconds)) {
    // Frames asked for on the clock just replaced would fall due at its times, not this one's.
    redraw::reset();
    screen::set_size(options.screen_width, options.screen_height);
    // Nothing leaves a headless run: links are only recorded and logged.
    url::set_opener(nullptr);
    connect_frame_loop(_loop, scene, *this);
}

void HeadlessBackend::step_frames(int count) {
    for (int i = 0; i < count; ++i) _loop.step_frame();
}

void HeadlessBackend::step_seconds(double seconds) {
    // The margin absorbs rounding in the summed steps: sixty steps of 1/60 may land a hair under
    // 1.0, and without it a 61st frame would run. Zero or negative seconds run no frame.
    const double end = engine::clock().game_time() + seconds - 1e-9;
    while (engine::clock().game_time() < end) _loop.step_frame();
}

int HeadlessBackend::run_until_quit(int max_frames) {
    int frames = 0;
    // Tested before each frame, so a scene that has already quit runs none and the result is 0.
    while (frames < max_frames && !_scene->quit_requested()) {
        _loop.step_frame();
        ++frames;
    }
    return frames;
}

Vector2 HeadlessBackend::to_screen(Scene& scene, Vector3 world) const {
    const Camera* camera = scene.main_camera();
    // Without a main camera, world x and y pass as pixels unchanged.
    if (!camera) return {world.x, world.y};
    const Vector3 s = camera->world_to_screen_point(world);
    return {s.x, s.y};
}

void HeadlessBackend::press(Vector2 p) { queue([p](Scene& s) { s.pointer().press(p); }); }
void HeadlessBackend::release(Vector2 p) { queue([p](Scene& s) { s.pointer().release(p); }); }
void HeadlessBackend::move(Vector2 p) { queue([p](Scene& s) { s.pointer().move(p); }); }
void HeadlessBackend::press_world(Vector3 w) {
    queue([this, w](Scene& s) { s.pointer().press(to_screen(s, w)); });
}
void HeadlessBackend::release_world(Vector3 w) {
    queue([this, w](Scene& s) { s.pointer().release(to_screen(s, w)); });
}
void HeadlessBackend::move_world(Vector3 w) {
    queue([this, w](Scene& s) { s.pointer().move(to_screen(s, w)); });
}
void HeadlessBackend::click_world(Vector3 w) {
    press_world(w);
    release_world(w);
}

void HeadlessBackend::scroll(Vector2 p, float steps) {
    queue([p, steps](Scene& s) { UiEventSystem::of(s).pointer_scroll(p, steps); });
}

void HeadlessBackend::pause() { queue([](Scene& s) { s.application_pause(true); }); }
void HeadlessBackend::resume() { queue([](Scene& s) { s.application_pause(false); }); }
void HeadlessBackend::quit() { queue([](Scene& s) { s.application_quit(); }); }

void HeadlessBackend::set_screen_size(int width, int height) { screen::set_size(width, height); }

void HeadlessBackend::platform_events(Scene& scene) {
    std::vector<std::function<void(Scene&)>> events;
    // Emptying the member first lets an event queue further events: they wait for the next frame,
    // and the vector walked below is not reallocated under the loop.
    events.swap(_events);
    // Input and window changes are what a player would see answered.
    if (!events.empty()) redraw::request();
    for (auto& e : events) e(scene);
}

void HeadlessBackend::draw(Scene& scene) {
    ++_frames_drawn;
    if (_on_draw) _on_draw(scene);
    if (screen::is_read_back_requested()) {
        // The callback ran first, so a colour it put in _frame_rgb already counts here. Three
        // bytes per pixel: 1080 by 1920 gives 6,220,800.
        screen::Pixels frame{screen::width(), screen::height(), {}};
        frame.rgb.resize(static_cast<size_t>(frame.width) * static_cast<size_t>(frame.height) * 3);
        for (size_t i = 0; i < frame.rgb.size(); ++i) frame.rgb[i] = _frame_rgb[i % 3];
        screen::deliver_read_back(std::move(frame));
    }
}

}  // namespace engine
