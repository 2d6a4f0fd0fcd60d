/*
 * Drives small scenes through a back end with no window and checks what their objects saw. The
 * frame and pointer tests build a scene, a back end, a camera and some objects, start the scene,
 * queue pointer events in world coordinates, then step a frame, which delivers them. Objects
 * append to a string log local to the test, so the order of entries is the order of calls. The
 * camera test steps no frames and calls the conversions directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "engine/camera.hpp"
#include "engine/headless/headless_backend.hpp"
#include "engine/main_thread.hpp"
#include "engine/messenger.hpp"
#include "engine/pointer.hpp"
#include "engine/scene.hpp"
#include "engine/screen.hpp"
#include "engine/tween.hpp"

using namespace engine;

namespace {

struct Ping {};

// Takes pointer events and writes them down with its object's name.
class Tapped : public Cloneable<Tapped>, public PointerHandler {
public:
    // Must be set before the first pointer event, since the handlers use it without a check.
    std::vector<std::string>* log = nullptr;
    void on_pointer_press() override { log->push_back(name() + ":press"); }
    void on_pointer_release() override { log->push_back(name() + ":release"); }
    void on_pointer_exit() override { log->push_back(name() + ":exit"); }
};

// The collider reaches 0.9 to each side of the position, so a tile at x = 3.6 covers 2.7 to 4.5.
SceneObject& make_tile(Scene& scene, const std::string& name, Vector3 at, std::vector<std::string>& log) {
    SceneObject& o = scene.create_object(name);
    o.transform().set_position(at);
    o.add_component<Collider>()._size = {1.8f, 1.8f};
    o.add_component<Tapped>().log = &log;
    return o;
}

}  // namespace

TEST(FrameLoop, StagesRunInTheDesignedOrder) {
    struct Stepper : Component, PointerHandler {
        std::vector<std::string>* log;
        // Limits the test to one routine; a second start in the observed frame would leave another
        // routine waiting.
        bool first = true;
        void on_pointer_press() override { log->push_back("1 event"); }
        void on_frame_step() override {
            log->push_back("3 frame step");
            if (!first) return;
            first = false;
            // The log comes in as a parameter because parameters are copied into the coroutine
            // frame, while a capture would stay in the temporary lambda, which is gone before the
            // routine resumes.
            start_routine([](std::vector<std::string>* log) -> Routine<> {
                co_await next_frame();
                log->push_back("4 routine");
                co_await wait_end_of_frame();
                log->push_back("8 end of frame");
            }(log));
        }
    };
    struct Doomed : Component {
        std::vector<std::string>* log;
        void on_destroy() override { log->push_back("6 destruction"); }
    };
    Scene scene;
    HeadlessBackend backend(scene);
    std::vector<std::string> log;
    SceneObject& camera = scene.create_object("camera");
    camera.add_component<Camera>();
    SceneObject& o = scene.create_object("o");
    o.add_component<Collider>();
    Stepper& stepper = o.add_component<Stepper>();
    stepper.log = &log;
    SceneObject& doomed = scene.create_object("doomed");
    doomed.add_component<Doomed>().log = &log;
    scene.start();
    backend._on_draw = [&](Scene&) { log.push_back("7 drawing"); };
    backend.step_frame();  // the routine starts here; the next frame is the one observed
    // Drops what the warm-up frame wrote, such as its own frame step and drawing entries.
    log.clear();

    // The default messenger is shared by the whole process, so subscribers from elsewhere are
    // cleared first.
    Messenger::default_instance().reset();
    Messenger::default_instance().subscribe<Ping>([&](const Ping&) { log.push_back("2 message"); });
    // The join ends the publishing before the frame begins. The message still lands after "1
    // event", so it is held for the frame and not delivered on the publishing thread.
    std::thread([] { Messenger::default_instance().publish(Ping{}); }).join();
    // Posted after the message was published, yet expected before it: posted calls run ahead of
    // messages within stage 2.
    main_thread::post([&] { log.push_back("2 posted"); });
    // A tween of zero length completes in the next frame's tween stage. Destroying the object
    // there, after the routines, still takes effect in the same frame, before drawing.
    tween::move(doomed, {1, 0, 0}, 0.0f).on_complete([&] {
        log.push_back("5 tween");
        doomed.destroy();
    });
    backend.press_world({0, 0, 0});
    backend.step_frame();
    // The subscriber holds a reference to the local log, so it must go before the test returns.
    Messenger::default_instance().reset();
    EXPECT_EQ(log, (std::vector<std::string>{"1 event", "2 posted", "2 message", "3 frame step", "4 routine",
                                             "5 tween", "6 destruction", "7 drawing", "8 end of frame"}));
}

TEST(Pointer, PressReleaseAndExitOnTheTopmostCollider) {
    Scene scene;
    HeadlessBackend backend(scene);
    std::vector<std::string> log;
    scene.create_object("camera").add_component<Camera>();
    // With the camera at z = -10, a smaller z is nearer to it, down to -10 itself.
    scene.main_camera()->object().transform().set_position({0, 0, -10});
    make_tile(scene, "back", {0, 0, 0}, log);
    make_tile(scene, "front", {0.5f, 0, -1}, log);
    SceneObject& hidden = make_tile(scene, "hidden", {0, 0, -2}, log);
    // At z = -2 this tile would be the nearest under the first press, so a hit on "front" shows
    // that inactive objects are passed over.
    hidden.set_active(false);
    make_tile(scene, "side", {3.6f, 0, 0}, log);
    scene.start();

    backend.press_world({0.2f, 0.2f, 0});  // back and front overlap here: front is nearer the camera
    backend.step_frame();
    EXPECT_EQ(log, (std::vector<std::string>{"front:press"}));
    // This point lies over "side", which gets no release. The exit comes before the release
    // because the pointer has left "front" by then.
    backend.release_world({3.6f, 0, 0});  // released elsewhere: the pressed one hears it
    backend.step_frame();
    EXPECT_EQ(log, (std::vector<std::string>{"front:press", "front:exit", "front:release"}));
    log.clear();
    // The front tile covers x from -0.4 to 1.4 and the back one from -0.9 to 0.9, so -0.8 meets
    // the back tile alone.
    backend.press_world({-0.8f, 0, 0});  // only the back tile is there
    backend.release_world({-0.8f, 0, 0});
    backend.press_world({20, 20, 0});    // nothing there
    backend.step_frame();
    // "side:exit" comes first because the last release left the pointer over that tile. The three
    // queued events are then handled in order within one frame, and the move to (20, 20) causes
    // "back:exit".
    EXPECT_EQ(log, (std::vector<std::string>{"side:exit", "back:press", "back:release", "back:exit"}));
}

TEST(Pointer, PickingIgnoresTurnsAboutXAndYButNotAboutTheViewAxis) {
    Scene scene;
    HeadlessBackend backend(scene);
    std::vector<std::string> log;
    scene.create_object("camera").add_component<Camera>();
    scene.main_camera()->object().transform().set_position({0, 0, -10});
    make_tile(scene, "neighbour", {1.8f, 0, 0}, log);
    // Created later, so it would win a tie: mid-spin about y it must not take the neighbour's press.
    SceneObject& spinning = make_tile(scene, "spinning", {0, 0, 0}, log);
    spinning.transform().set_euler_angles({0, 85, 0});
    SceneObject& turned = make_tile(scene, "turned", {10, 0, 0}, log);
    turned.transform().set_euler_angles({0, 0, 45});
    scene.start();

    backend.press_world({1.5f, 0, 0});
    backend.release_world({1.5f, 0, 0});
    // Turned 85 degrees about y, the tile would look only 0.9 * cos 85 = 0.08 wide to each side,
    // so a hit at x = 0.3 shows that its full width still counts.
    backend.press_world({0.3f, 0.3f, 0});
    backend.release_world({0.3f, 0.3f, 0});
    // The diamond reaches 0.9 * sqrt(2) = 1.27 from its centre along each axis, so 1.2 is inside.
    backend.press_world({10.0f, 1.2f, 0});  // inside the 45-degree diamond, outside the unturned box
    backend.release_world({10.0f, 1.2f, 0});
    // A point is in the diamond while its two offsets add up to at most 1.27; here they make 1.7.
    // The count of one below proves that this press missed.
    backend.press_world({10.85f, 0.85f, 0});  // a corner of the unturned box, outside the diamond
    backend.step_frame();
    ASSERT_GE(log.size(), 5u);
    EXPECT_EQ(log[0], "neighbour:press");
    EXPECT_NE(std::find(log.begin(), log.end(), "spinning:press"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "turned:press"), log.end());
    EXPECT_EQ(std::count(log.begin(), log.end(), "turned:press"), 1);
}

TEST(Pointer, CollidersBehindTheCameraAreNotHit) {
    Scene scene;
    HeadlessBackend backend(scene);
    std::vector<std::string> log;
    scene.create_object("camera").add_component<Camera>();
    scene.main_camera()->object().transform().set_position({0, 0, -10});
    make_tile(scene, "shown", {0, 0, 0}, log);
    make_tile(scene, "hidden", {0, 0, -20}, log);  // a board put away behind the camera
    scene.start();
    backend.press_world({0, 0, 0});
    backend.step_frame();
    EXPECT_EQ(log, (std::vector<std::string>{"shown:press"}));
    // The arguments are the z positions of the two tiles: -20 lies behind the camera at -10, and 0
    // lies ten units ahead.
    EXPECT_FALSE(scene.main_camera()->is_within_clip_planes(-20));
    EXPECT_TRUE(scene.main_camera()->is_within_clip_planes(0));
}

TEST(Camera, ScreenToWorldFollowsSizeAndPosition) {
    Scene scene;
    HeadlessBackend::Options options;
    options.screen_width = 1000;
    options.screen_height = 2000;
    HeadlessBackend backend(scene, options);
    Camera& camera = scene.create_object("camera").add_component<Camera>();
    camera.object().transform().set_position({1, 2, -10});
    // The size is half the visible height: 8 units up and down, and 8 * 1000 / 2000 = 4 units to
    // each side.
    camera.set_orthographic_size(8);
    struct Case {
        // The z of a screen point is its distance from the camera: 10 gives world z = 0, and 0
        // gives the camera's own -10.
        Vector3 screen, world;
    };
    const Case cases[] = {
        {{0, 0, 10}, {1 - 4, 2 - 8, 0}},
        {{1000, 2000, 10}, {1 + 4, 2 + 8, 0}},
        {{500, 1000, 0}, {1, 2, -10}},
    };
    for (const auto& c : cases) {
        const Vector3 w = camera.screen_to_world_point(c.screen);
        EXPECT_NEAR(w.x, c.world.x, 1e-4f);
        EXPECT_NEAR(w.y, c.world.y, 1e-4f);
        EXPECT_NEAR(w.z, c.world.z, 1e-4f);
        // 2000 pixels span 16 units, so one unit is 125 pixels and a small world error grows by
        // that factor; hence the wider tolerance.
        const Vector3 back = camera.world_to_screen_point(w);
        EXPECT_NEAR(back.x, c.screen.x, 1e-2f);
        EXPECT_NEAR(back.y, c.screen.y, 1e-2f);
    }
    // A square screen makes the half width 8. The camera must follow the new size without being
    // set again.
    backend.set_screen_size(2000, 2000);
    EXPECT_NEAR(camera.screen_to_world_point({2000, 0, 0}).x, 1 + 8, 1e-4f);
}
