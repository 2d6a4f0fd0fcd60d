/*
 * Checks when coroutine routines run, what they hand back and when their frames are freed. A
 * routine started on a component runs at once up to its first wait; after that the back end
 * resumes it as frames are stepped, until it ends, is stopped, throws or loses its owner. Most
 * checks compare the clock's frame count at the moment of resumption with a number worked out by
 * hand. One test steps a coroutine directly, with no scene at all.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/headless/headless_backend.hpp"
#include "engine/log.hpp"
#include "engine/routine_runner.hpp"
#include "engine/scene.hpp"

using namespace engine;

namespace {

class Owner : public Component {};

// The tests expect absolute numbers, which hold because the count begins again from zero with each
// new fixture.
uint64_t frame() { return engine::clock().frame_count(); }

// The order of members matters: the back end and the owner are both built from the scene, so it
// comes first and is destroyed last.
struct Fixture {
    Scene scene;
    HeadlessBackend backend{scene};
    Owner& owner = scene.create_object("owner").add_component<Owner>();
    Fixture() { scene.start(); }
};

// Sets a flag when the coroutine frame holding it is freed.
struct FrameGuard {
    // Points outside the coroutine, so the flag can still be read once the frame is gone.
    bool* freed;
    ~FrameGuard() { *freed = true; }
};

}  // namespace

TEST(Routines, WaitsUnderTheTestClock) {
    // Frames at 1/60 s: game and real time both move by the step each frame.
    struct Case {
        const char* name;
        // A function, so that the wait is made inside the running routine and its time counts from
        // there.
        std::function<WaitSeconds()> wait;
        uint64_t resumed_at;
    };
    // At 60 frames a second, 0.1 s is 6 frames, 0.05 s is 3 and 60 s is 3600. A wait of zero still
    // suspends until the next frame, hence 1.
    const Case cases[] = {
        {"game 0.1 s", [] { return wait_seconds(0.1); }, 6},
        {"real 0.05 s", [] { return wait_real_seconds(0.05); }, 3},
        {"game 0 s", [] { return wait_seconds(0); }, 1},
        {"real 60 s", [] { return wait_real_seconds(60); }, 3600},
    };
    for (const auto& c : cases) {
        Fixture f;
        uint64_t resumed = 0;
        bool ran_at_once = false;
        // The case is taken by value, so the coroutine frame holds its own copy across the wait.
        f.owner.start_routine([](Case c, bool* at_once, uint64_t* out) -> Routine<> {
            *at_once = true;
            co_await c.wait();
            *out = frame();
        }(c, &ran_at_once, &resumed));
        EXPECT_TRUE(ran_at_once) << c.name;
        // The four spare frames let a late resumption show its real frame number instead of a bare
        // 0.
        f.backend.step_frames(static_cast<int>(c.resumed_at) + 4);
        EXPECT_EQ(resumed, c.resumed_at) << c.name;
    }
}

TEST(Routines, NextFrameAndUntilAndNestedValues) {
    Fixture f;
    std::vector<uint64_t> frames;
    bool flag = false;
    std::optional<int> last;
    // Awaiting this routine gives the last value it yielded, here 3.
    auto child = []() -> Routine<int> {
        co_yield 1;
        co_yield 2;
        co_yield 3;
    };
    f.owner.start_routine([](std::vector<uint64_t>* frames, bool* flag, std::optional<int>* last,
                             std::function<Routine<int>()> child) -> Routine<> {
        co_await next_frame();
        frames->push_back(frame());  // 1
        // The flag is set after frame 3, so frame 4 is the first whose check finds it true.
        co_await wait_until([flag] { return *flag; });
        frames->push_back(frame());  // 4: the frame after the flag was set
        *last = co_await child();
        frames->push_back(frame());  // child steps at 4, 5, 6 and ends at 7
    }(&frames, &flag, &last, child));
    f.backend.step_frames(3);
    flag = true;
    // Runs frames 4 to 9; the routine ends at 7, and a finished routine must no longer be counted
    // as running.
    f.backend.step_frames(6);
    EXPECT_EQ(frames, (std::vector<uint64_t>{1, 4, 7}));
    EXPECT_EQ(last, 3);
    EXPECT_EQ(f.scene.routines().running_count(), 0u);
}

TEST(Routines, StepwiseSequenceByHand) {
    int work = 0;
    // The lambda is a temporary that dies with this statement while the coroutine lives on, so the
    // counter is passed as an argument and not captured.
    auto steps = [](int* work) -> Routine<bool> {
        for (int i = 0; i < 3; ++i) {
            ++*work;
            co_yield i == 2;
        }
    }(&work);
    EXPECT_EQ(work, 0);  // lazy until the first step
    int count = 0;
    while (steps.step()) ++count;
    // A step returns true when it reaches a yield and false when the body ends: three true
    // results, then a fourth call that ends the loop. The last value stays readable after that.
    EXPECT_EQ(count, 3);
    EXPECT_EQ(work, 3);
    EXPECT_EQ(steps.value(), true);
}

TEST(Routines, StartedInFrameStepWaitsForTheNextFrame) {
    struct Starter : Component {
        std::vector<std::string>* log;
        bool started = false;
        void on_frame_step() override {
            if (started) return;
            started = true;
            // Runs up to its first wait inside stage 3 of frame 1. The routine stage of that same
            // frame must not resume it, or "second" would also carry the number 1.
            start_routine([](std::vector<std::string>* log) -> Routine<> {
                log->push_back("first " + std::to_string(frame()));
                co_await next_frame();
                log->push_back("second " + std::to_string(frame()));
            }(log));
        }
    };
    Scene scene;
    HeadlessBackend backend(scene);
    std::vector<std::string> log;
    scene.create_object("s").add_component<Starter>().log = &log;
    scene.start();
    backend.step_frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"first 1", "second 2"}));
}

TEST(Routines, EndWithTheirOwnerOrWhenStopped) {
    Fixture f;
    bool freed = false;
    int ticks = 0;
    auto forever = [](bool* freed, int* ticks) -> Routine<> {
        FrameGuard guard{freed};
        for (;;) {
            ++*ticks;
            co_await next_frame();
        }
    };
    f.owner.start_routine(forever(&freed, &ticks));
    f.backend.step_frames(2);
    // One tick at the start and one for each of the two frames.
    EXPECT_EQ(ticks, 3);
    // Destruction is deferred to the end of the next frame's work, so the routine gets a fourth
    // tick before it is freed.
    f.owner.object().destroy();
    f.backend.step_frame();  // stepped once more in stage 4, then ended by the destruction
    EXPECT_TRUE(freed);
    f.backend.step_frames(2);
    EXPECT_EQ(ticks, 4);

    Owner& other = f.scene.create_object("other").add_component<Owner>();
    bool freed2 = false;
    int ticks2 = 0;
    RoutineHandle h = other.start_routine(forever(&freed2, &ticks2));
    EXPECT_TRUE(other.is_routine_running(h));
    // Stopped between frames, the routine is freed within this call; no frame is stepped before
    // the checks.
    other.stop_routine(h);
    EXPECT_FALSE(other.is_routine_running(h));
    EXPECT_TRUE(freed2);
}

TEST(Routines, StopFromInsideAndExceptionsAreSafe) {
    Fixture f;
    // Earlier tests may have left errors in the capture, so it is emptied to tie "boom" to this
    // test.
    log::clear_capture();
    f.owner.start_routine([](Owner* o) -> Routine<> {
        co_await next_frame();
        o->stop_all_routines();  // its own frame is freed only after this step returns
        co_await next_frame();
        ADD_FAILURE() << "resumed after being stopped";
    }(&f.owner));
    Owner& thrower = f.scene.create_object("thrower").add_component<Owner>();
    thrower.start_routine([]() -> Routine<> {
        co_await next_frame();
        throw std::runtime_error("boom");
    }());
    // The exception is thrown in frame 1. It must end that routine and reach the log, but not
    // escape from this call.
    f.backend.step_frames(3);
    EXPECT_TRUE(log::captured_contains(log::Level::error, "boom"));
    EXPECT_EQ(f.scene.routines().running_count(), 0u);
}
