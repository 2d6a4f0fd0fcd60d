// Which frames are drawn, and how long a loop may wait between frames, on the headless clock.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/clock.hpp"
#include "engine/headless/headless_backend.hpp"
#include "engine/main_thread.hpp"
#include "engine/redraw.hpp"
#include "engine/routine.hpp"
#include "engine/scene.hpp"
#include "engine/sprite.hpp"
#include "engine/tween.hpp"
#include "engine/worker_pool.hpp"

using namespace engine;

namespace {

// Starts a routine that waits the given game seconds and then moves its object.
class Waiter : public Component {
public:
    void start(double seconds) { start_routine(wait_then_move(this, seconds)); }

private:
    static Routine<> wait_then_move(Waiter* self, double seconds) {
        co_await wait_seconds(seconds);
        self->transform().set_local_position({5, 0, 0});
    }
};

// Starts work on a worker and looks every frame whether it is over, as a download does; then
// shows the result in its sprite's colour.
class WorkWatcher : public Component {
public:
    std::atomic<bool> release{false};
    void start() { start_routine(watch(this)); }

private:
    static Routine<> watch(WorkWatcher* self) {
        auto done = std::make_shared<std::atomic<bool>>(false);
        workers().run([self, done] {
            while (!self->release.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            done->store(true);
        });
        while (!done->load()) co_await next_frame();
        self->get_component<SpriteRenderer>()->set_color({0, 1, 0, 1});
    }
};

// A scene with one sprite, started and run until its first frames are over.
class QuietScene : public ::testing::Test {
protected:
    QuietScene() : backend(scene) {
        redraw::reset();
        object = &scene.create_object("sprite");
        sprite = &object->add_component<SpriteRenderer>();
        waiter = &object->add_component<Waiter>();
        scene.start();
        backend.step_frames(3);
    }
    // Frames drawn over the next `count` frames.
    uint64_t drawn_over(int count) {
        const uint64_t before = backend.frames_drawn();
        backend.step_frames(count);
        return backend.frames_drawn() - before;
    }

    Scene scene;
    HeadlessBackend backend;
    SceneObject* object = nullptr;
    SpriteRenderer* sprite = nullptr;
    Waiter* waiter = nullptr;
};

}  // namespace

TEST_F(QuietScene, NothingChangedNothingDrawnAndTheLoopMayWait) {
    EXPECT_EQ(drawn_over(120), 0u);
    EXPECT_DOUBLE_EQ(backend.loop().quiet_seconds(), FrameLoop::quiet_poll_seconds);
    // Setting what is already there is no change.
    object->transform().set_local_position(object->transform().local_position());
    sprite->set_color(sprite->color());
    object->set_active(true);
    EXPECT_EQ(drawn_over(1), 0u);
}

TEST_F(QuietScene, EachKindOfChangeIsDrawnThenTheLoopGoesQuietAgain) {
    struct Case {
        std::string what;
        std::function<void()> change;
        int frames_drawn;  // from the next frame on, before it is quiet again
    };
    const std::vector<Case> cases{
        {"an input", [&] { backend.press({10, 10}); }, 1},
        {"a window change", [&] { backend.set_screen_size(800, 600); }, 1},
        {"a pause", [&] { backend.pause(); }, 1},
        {"work posted from another thread", [] { std::thread([] { main_thread::post([] {}); }).join(); }, 1},
        {"a colour set", [&] { sprite->set_color({1, 0, 0, 1}); }, 1},
        {"an object hidden", [&] { object->set_active(false); }, 1},
        {"an object made", [&] { scene.create_object("new"); }, 1},
        // 30 frames of movement at 1/60 s, the last one landing at the end.
        {"a tween", [&] { tween::move(*object, {1, 2, 0}, 0.5f); }, 30},
        {"a component's own request", [] { redraw::request(); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        EXPECT_EQ(drawn_over(c.frames_drawn), static_cast<uint64_t>(c.frames_drawn));
        EXPECT_EQ(drawn_over(60), 0u);
        EXPECT_GT(backend.loop().quiet_seconds(), 0.0);
    }
}

TEST_F(QuietScene, WhileATweenRunsTheNextFrameComesAtOnce) {
    tween::move(*object, {1, 0, 0}, 1.0f);
    backend.step_frame();
    EXPECT_EQ(backend.loop().quiet_seconds(), 0.0);
    backend.step_seconds(1.1);
    backend.step_frame();
    EXPECT_GT(backend.loop().quiet_seconds(), 0.0);
}

// A quiet tween that sets its value only now and then: only those frames are drawn, and the loop
// may wait in between.
TEST_F(QuietScene, AQuietTweenIsDrawnOnlyWhenWhatItSetsChanges) {
    int applied = 0;
    tween::custom(*object, scene, 1.0f, [&](float p) {
        ++applied;
        object->transform().set_local_position({std::floor(p * 4.0f), 0, 0});
    }).set_quiet();
    EXPECT_EQ(drawn_over(70), 4u) << "at 1, 2, 3 and 4";
    EXPECT_GE(applied, 60);
    EXPECT_GT(backend.loop().quiet_seconds(), 0.0);
}

TEST_F(QuietScene, AWaitingRoutineShortensTheWaitAndIsDrawnWhenItResumes) {
    waiter->start(0.05);
    // A routine that only waits draws nothing, not even at its start, and the loop may wait for it;
    // the step that moves its object draws.
    EXPECT_EQ(drawn_over(1), 0u);
    EXPECT_NEAR(backend.loop().quiet_seconds(), 0.05 - 1.0 / 60.0, 1e-6);
    EXPECT_EQ(drawn_over(1), 0u);
    EXPECT_NEAR(backend.loop().quiet_seconds(), 0.05 - 2.0 / 60.0, 1e-6);
    EXPECT_EQ(drawn_over(1), 1u);
    EXPECT_EQ(object->transform().local_position(), (Vector3{5, 0, 0}));
    // Long waits are still looked in on at the poll interval.
    waiter->start(10.0);
    backend.step_frames(2);
    EXPECT_DOUBLE_EQ(backend.loop().quiet_seconds(), FrameLoop::quiet_poll_seconds);
}

TEST_F(QuietScene, ARoutineWaitingOnAWorkerDrawsNothingUntilItShowsTheResult) {
    auto& watcher = object->add_component<WorkWatcher>();
    backend.step_frames(2);
    watcher.start();
    EXPECT_EQ(drawn_over(30), 0u);
    EXPECT_EQ(backend.loop().quiet_seconds(), 0.0);  // it looks again at the next frame
    watcher.release.store(true);
    workers().wait_idle();
    EXPECT_EQ(drawn_over(1), 1u);
    EXPECT_EQ(sprite->color(), (Color{0, 1, 0, 1}));
    EXPECT_EQ(drawn_over(30), 0u);
}

TEST_F(QuietScene, AComponentCanAskForAFrameLater) {
    redraw::frame_in(0.04);
    EXPECT_NEAR(backend.loop().quiet_seconds(), 0.04, 1e-6);
    backend.step_frames(3);  // 0.05 s: that frame has come
    EXPECT_DOUBLE_EQ(backend.loop().quiet_seconds(), FrameLoop::quiet_poll_seconds);
}

// A new back end runs on a clock of its own: a frame asked for on the clock it replaces, by a scene
// now gone, is not waited for.
TEST(NewBackEnd, WaitsForNoFrameAskedForOnTheClockItReplaces) {
    {
        Scene scene;
        scene.start();
        HeadlessBackend first(scene);
        first.step_seconds(100.0);
        redraw::frame_in(500.0);
        ASSERT_EQ(redraw::waiting_frames(), 1u);
    }
    Scene scene;
    scene.start();
    HeadlessBackend second(scene);
    second.step_frames(3);
    EXPECT_EQ(redraw::waiting_frames(), 0u);
    EXPECT_TRUE(std::isinf(redraw::seconds_until_requested_frame()));
}

TEST(RealClockQuietTime, CountsToGameTimeButNotToTheFrameDelta) {
    RealClock clock;
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    clock.add_quiet_time(0.02);
    clock.begin_frame();
    // Game time is all the real time that passed; the delta leaves the quiet wait out.
    EXPECT_GE(clock.game_time(), 0.03);
    EXPECT_NEAR(clock.frame_delta(), clock.game_time() - 0.02, 1e-9);
    // A quiet wait is never counted as more than the time that passed.
    clock.add_quiet_time(5.0);
    clock.begin_frame();
    EXPECT_EQ(clock.frame_delta(), 0.0);
    EXPECT_LT(clock.game_time(), 1.0);
}
