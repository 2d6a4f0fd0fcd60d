#pragma once
// The back end with no window: a fixed frame step on a TestClock, a scripted pointer, scripted
// pause/resume/quit notices and a settable screen size. Scripted events are queued and handed to
// the scene at stage 1 of the next frame, in the order they were given.
//
//   engine::Scene scene;  ...build...;  scene.start();
//   engine::HeadlessBackend backend(scene);          // installs the test clock
//   backend.press_world({1.8f, 0, 0});               // a press on whatever collider lies there
//   backend.step_frames(20);
#include <functional>
#include <vector>

#include "engine/backend.hpp"
#include "engine/clock.hpp"
#include "engine/frame_loop.hpp"
#include "engine/math.hpp"

namespace engine {

class Scene;

class HeadlessBackend final : public Backend {
public:
    struct Options {
        int screen_width = 1080;
        int screen_height = 1920;
        double frame_step_seconds = 1.0 / 60.0;
        DateTime utc_start = DateTime::from_parts(2024, 1, 1, 12, 0, 0, 0, DateTimeKind::utc);
    };
    explicit HeadlessBackend(Scene& scene) : HeadlessBackend(scene, Options{}) {}
    HeadlessBackend(Scene& scene, const Options& options);

    TestClock& clock() { return *_clock; }
    FrameLoop& loop() { return _loop; }

    void step_frame() { _loop.step_frame(); }
    void step_frames(int count);
    // Steps frames until at least the given game seconds have passed.
    void step_seconds(double seconds);
    // Steps until the scene has quit or max_frames have run; returns the frames run.
    int run_until_quit(int max_frames);
    // Frames whose drawing stage ran (only those whose picture changed: engine/redraw.hpp).
    uint64_t frames_drawn() const { return _frames_drawn; }

    // Scripted pointer, in screen pixels from the bottom-left ...
    void press(Vector2 screen_point);
    void release(Vector2 screen_point);
    void move(Vector2 screen_point);
    // ... or at a world point, converted through the scene's main camera when delivered.
    void press_world(Vector3 world_point);
    void release_world(Vector3 world_point);
    void move_world(Vector3 world_point);
    // Press and release at the same point in the next frame.
    void click_world(Vector3 world_point);
    // A wheel turn at a screen point, in steps (positive: towards the start, as a wheel turned up).
    void scroll(Vector2 screen_point, float steps);

    void pause();
    void resume();
    void quit();
    // Applied at once (the screen size is read by camera conversions); a new size is drawn.
    void set_screen_size(int width, int height);

    // Called at stage 7 of the frames that are drawn (a test may look at the scene as it would be
    // drawn).
    std::function<void(Scene&)> _on_draw;
    // The colour of the software frame, the picture a screen read-back gets: nothing is drawn
    // into it, it only has the screen's size.
    uint8_t _frame_rgb[3] = {24, 28, 48};

    void platform_events(Scene& scene) override;
    void draw(Scene& scene) override;

private:
    void queue(std::function<void(Scene&)> event) { _events.push_back(std::move(event)); }
    Vector2 to_screen(Scene& scene, Vector3 world) const;

    Scene* _scene;
    TestClock* _clock;
    FrameLoop _loop;
    std::vector<std::function<void(Scene&)>> _events;
    uint64_t _frames_drawn = 0;
};

}  // namespace engine
