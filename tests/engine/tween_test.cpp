/*
 * Exercises tweens, sequences and easing curves by stepping a headless scene at 1/60 s a frame,
 * then checking the values written and the callbacks fired. Most tests build a Fixture, start
 * tweens on its tile, step the backend and compare the log that the callbacks append to, so the
 * order of entries is itself a result. Durations such as 0.2 s are whole numbers of frames, which
 * lets a test stop one frame before an end or exactly on it. The last test leaves the backend out,
 * swaps the global clock for its own and runs the scene's tweens by hand.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/clock.hpp"
#include "engine/headless/headless_backend.hpp"
#include "engine/scene.hpp"
#include "engine/tween.hpp"

using namespace engine;

namespace {

// A minimal colour component for the fade and colour tweens to write to. The field is public so
// that tests can set a starting alpha and read the result directly.
class Paint : public Cloneable<Paint, ColorHolder> {
public:
    Color color() const override { return _color; }
    void set_color(Color c) override { _color = c; }
    Color _color = Color::white();
};

// Members are initialised in the order declared: the scene must come first because the backend
// takes a reference to it and the tile is created in it. The scene starts only after the tile
// exists.
struct Fixture {
    Scene scene;
    HeadlessBackend backend{scene};
    SceneObject& tile = scene.create_object("tile");
    std::vector<std::string> log;
    Fixture() { scene.start(); }
};

void expect_near(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace

TEST(Tweens, EqualDurationsFinishInCreationOrderInTheSameFrame) {
    Fixture f;
    f.tile.transform().set_local_scale({1, 1, 1});
    const Vector3 target{1.8f, 0, 0};
    uint64_t move_frame = 0, punch_frame = 0;
    Vector3 seen_at_punch_end{};
    tween::move(f.tile, target, 0.2f).set_ease(Ease::out_cubic).on_complete([&] {
        move_frame = engine::clock().frame_count();
        f.log.push_back("move");
    });
    tween::punch_scale(f.tile, {0.25f, 0.25f, 0.25f}, 0.2f, 2, 0.3f).set_ease(Ease::out_back).on_complete([&] {
        punch_frame = engine::clock().frame_count();
        // Reading the position here shows that the move, created first, had already written its
        // end value when the punch completed.
        seen_at_punch_end = f.tile.transform().position();
        f.log.push_back("punch");
    });
    bool scale_moved = false;
    // Eleven frames are 0.183 s, just short of 0.2 s, so neither completion may have fired yet.
    for (int i = 0; i < 11; ++i) {
        f.backend.step_frame();
        // The scale starts and ends at 1, so without this flag a punch that did nothing would pass
        // the final check.
        scale_moved |= f.tile.transform().local_scale().x != 1.0f;
    }
    EXPECT_TRUE(f.log.empty());
    EXPECT_TRUE(scale_moved);
    f.backend.step_frame();  // 12 frames of 1/60 s = 0.2 s
    EXPECT_EQ(f.log, (std::vector<std::string>{"move", "punch"}));
    EXPECT_EQ(move_frame, punch_frame);
    EXPECT_EQ(seen_at_punch_end, target);
    EXPECT_EQ(f.tile.transform().local_scale(), Vector3(1, 1, 1));  // exactly the starting scale
    EXPECT_EQ(f.scene.tweens().active_count(), 0u);
}

TEST(Tweens, KillWithAndWithoutCompletion) {
    Fixture f;
    Paint& paint = f.tile.add_component<Paint>();
    tween::local_move(f.tile, {5, 0, 0}, 1.0f).on_complete([&] { f.log.push_back("move"); });
    tween::punch_scale(f.tile, {1, 1, 1}, 1.0f).on_complete([&] { f.log.push_back("punch"); });
    tween::fade(paint, 0.0f, 0.8f).set_ease(Ease::in_expo).on_complete([&] { f.log.push_back("fade"); });
    // Three frames are 0.05 s, so all three tweens are still under way when the kills begin.
    f.backend.step_frames(3);
    // Completing jumps to the end and fires at once, before kill returns.
    EXPECT_EQ(tween::kill(f.tile, true), 2);
    EXPECT_EQ(f.log, (std::vector<std::string>{"move", "punch"}));  // in creation order
    // Completing leaves the move on its target, while a punch ends where it began, at scale 1.
    EXPECT_EQ(f.tile.transform().local_position(), Vector3(5, 0, 0));
    EXPECT_EQ(f.tile.transform().local_scale(), Vector3(1, 1, 1));
    EXPECT_EQ(tween::count(paint), 1);  // the fade has another target
    // Without completion: no callback, the value stays where it was.
    const float alpha = paint._color.a;
    EXPECT_EQ(tween::kill(paint), 1);
    // Sixty frames are 1 s, longer than the 0.8 s fade, so a fade that had survived the kill would
    // log its entry here.
    f.backend.step_frames(60);
    EXPECT_EQ(f.log, (std::vector<std::string>{"move", "punch"}));
    EXPECT_EQ(paint._color.a, alpha);

    // Completing through the tween's own handle does the same.
    Tween own = tween::local_move(f.tile, {0, 7, 0}, 1.0f).on_complete([&] { f.log.push_back("own"); });
    f.backend.step_frame();
    own.complete();
    EXPECT_EQ(f.log.back(), "own");
    EXPECT_EQ(f.tile.transform().local_position(), Vector3(0, 7, 0));
    EXPECT_FALSE(own.is_active());

    // Colour tween reaches its exact end value.
    tween::color(paint, {0.2f, 0.4f, 0.6f, 1.0f}, 0.1f);
    f.backend.step_frames(6);
    EXPECT_EQ(paint._color, Color(0.2f, 0.4f, 0.6f, 1.0f));
}

TEST(Tweens, CompletionsMayDestroyAddAndKillSafely) {
    Fixture f;
    SceneObject& other = f.scene.create_object("other");
    // The handle turns false once the object is gone, which a plain reference could not tell.
    Handle<SceneObject> tile(f.tile);
    // Declared outside the callback so that the test can ask the new tween for its elapsed time
    // after the update.
    Tween added;
    // The first completion destroys its own object, kills a running tween and starts a new one.
    tween::move(f.tile, {1, 0, 0}, 0.1f).on_complete([&] {
        f.log.push_back("first");
        f.tile.destroy();
        // The move on other is due in this same frame, but it was created later and has not
        // completed yet, so the kill must still stop its callback.
        tween::kill(other, false);
        added = tween::move(other, {0, 3, 0}, 0.1f).on_complete([&] { f.log.push_back("added"); });
    });
    tween::move(other, {9, 9, 9}, 0.1f).on_complete([&] { f.log.push_back("killed one"); });
    // A tween on the destroyed object is dropped without its callback.
    tween::move(f.tile, {2, 0, 0}, 0.5f).on_complete([&] { f.log.push_back("dropped one"); });
    f.backend.step_frames(6);
    EXPECT_FALSE(tile);
    EXPECT_EQ(f.log, (std::vector<std::string>{"first"}));
    EXPECT_EQ(added.elapsed(), 0.0f);  // created during the update: first advances in the next one
    // Forty more frames are 0.67 s, past the end of the added move and past the 0.5 s at which the
    // dropped tween would have completed.
    f.backend.step_frames(40);
    EXPECT_EQ(f.log, (std::vector<std::string>{"first", "added"}));
    EXPECT_EQ(other.transform().position(), Vector3(0, 3, 0));

    // Destroying at once from inside a completion, with more tweens of that object pending.
    SceneObject& third = f.scene.create_object("third");
    tween::kill(other, true);
    tween::move(third, {1, 1, 0}, 0.1f).on_complete([&] { third.destroy_immediate(); });
    tween::move(third, {1, 1, 0}, 0.1f).on_complete([&] { f.log.push_back("after immediate"); });
    // Ten frames outlast both 0.1 s moves. From here on only the log is checked, because third
    // refers to an object that has been destroyed.
    f.backend.step_frames(10);
    EXPECT_EQ(f.log.back(), "added");
}

TEST(Tweens, RotationWholeTurnsAndShortestWay) {
    Fixture f;
    // Whole-angle mode: 720 about z is two full turns, ending back at 0.
    tween::rotate(f.tile, {0, 0, 720}, 1.0f, RotateMode::fast_beyond_360).set_ease(Ease::linear);
    f.backend.step_frames(15);  // a quarter of the way: 180 degrees
    EXPECT_NEAR(f.tile.transform().euler_angles().z, 180.0f, 0.5f);
    f.backend.step_frames(45);
    expect_near(f.tile.transform().local_euler_angles(), {0, 0, 0});

    // The shortest way, in both directions and across 0.
    struct Case {
        float from, to, halfway;
    };
    // Each row turns by less than 180 degrees. From 350 to 10 is 20 degrees forward through 0, so
    // halfway is 0; from 0 to 270 is 90 degrees backward, so halfway is 315.
    const Case cases[] = {{350, 10, 0}, {10, 350, 0}, {0, 270, 315}, {90, 0, 45}, {200, 30, 115}};
    for (const auto& c : cases) {
        f.tile.transform().set_local_euler_angles({0, 0, c.from});
        tween::rotate(f.tile, {0, 0, c.to}, 1.0f).set_ease(Ease::linear);
        f.backend.step_frames(30);
        // Around a halfway point of 0, rounding can give 359.99 as well as 0.01. Shifting by a
        // quarter degree before normalising moves both to about 0.25, so the comparison never
        // straddles the wrap.
        EXPECT_NEAR(normalize_angle(f.tile.transform().euler_angles().z + 0.25f), c.halfway + 0.25f, 0.5f) << c.from;
        f.backend.step_frames(30);
        EXPECT_NEAR(f.tile.transform().euler_angles().z, c.to, 1e-3f) << c.from;
    }

    // Two rotations at once: the later one wins.
    tween::rotate(f.tile, {0, 0, 90}, 0.5f);
    tween::rotate(f.tile, {0, 0, 45}, 0.5f);
    // Both rotations end in this 30th frame, so the final angle shows which of them wrote last.
    f.backend.step_frames(30);
    EXPECT_NEAR(f.tile.transform().euler_angles().z, 45.0f, 1e-3f);
}

TEST(Tweens, OvershootingEasesCarryTheValuePastItsTarget) {
    // Back and elastic curves rise above 1 before settling: the animated value must follow them.
    struct Case {
        const char* name;
        Ease ease;
        // Each row builds its own kind of tween and reads its own value, so the loop below can
        // apply the ease and the checks in one way to them all.
        std::function<Tween(Fixture&)> start;
        std::function<float(Fixture&)> read;
        float target;
    };
    const Case cases[] = {
        {"move out_back", Ease::out_back, [](Fixture& f) { return tween::move(f.tile, {2, 0, 0}, 1.0f); },
         [](Fixture& f) { return f.tile.transform().position().x; }, 2.0f},
        {"local move x out_elastic", Ease::out_elastic,
         [](Fixture& f) { return tween::local_move_x(f.tile, 2.0f, 1.0f); },
         [](Fixture& f) { return f.tile.transform().local_position().x; }, 2.0f},
        {"rotate out_elastic", Ease::out_elastic,
         [](Fixture& f) { return tween::local_rotate(f.tile, {0, 0, 90}, 1.0f); },
         [](Fixture& f) { return f.tile.transform().local_euler_angles().z; }, 90.0f},
        {"fade out_back", Ease::out_back,
         [](Fixture& f) { return tween::fade(*f.tile.get_component<Paint>(), 0.5f, 1.0f); },
         [](Fixture& f) { return f.tile.get_component<Paint>()->_color.a; }, 0.5f},
    };
    for (const auto& c : cases) {
        Fixture f;
        // Alpha starts at 0 so that the fade to 0.5 rises like the other values; a fade down from
        // opaque would make the search for the highest value meaningless.
        f.tile.add_component<Paint>()._color.a = 0.0f;
        c.start(f).set_ease(c.ease);
        float highest = 0;
        // The loop stops at 59 of 60 frames, so the peak is found while the tween is still running
        // and the frame after it is the one that finishes.
        for (int i = 0; i < 59; ++i) {
            f.backend.step_frame();
            highest = std::max(highest, c.read(f));
        }
        // The peak must be at least 2 percent past the target, for example above 91.8 for the turn
        // to 90 degrees.
        EXPECT_GT(highest, c.target * 1.02f) << c.name;
        f.backend.step_frame();
        EXPECT_FLOAT_EQ(c.read(f), c.target) << c.name;
    }
}

TEST(Tweens, SequenceKilledFromItsOwnCallbackPlaysNoFurther) {
    Fixture f;
    Sequence seq = tween::sequence(f.scene, &f.tile);
    seq.append(tween::local_move(f.tile, {1, 0, 0}, 0.5f).on_complete([&] { f.log.push_back("move"); }));
    // This callback sits at 0.5 s, between the two moves, so the jump below reaches it with half
    // of the sequence still to come.
    seq.append_callback([&] {
        f.log.push_back("kill");
        seq.kill();
    });
    seq.append_callback([&] { f.log.push_back("after kill"); });
    seq.append(tween::local_move(f.tile, {5, 0, 0}, 0.5f).on_complete([&] { f.log.push_back("second move"); }));
    seq.on_complete([&] { f.log.push_back("sequence"); });
    seq.go_to(1.0f);  // one jump passes everything
    EXPECT_EQ(f.log, (std::vector<std::string>{"move", "kill"}));
    // The first move was completed, and the second must not have written anything on its way to 5.
    EXPECT_EQ(f.tile.transform().local_position(), Vector3(1, 0, 0));
    EXPECT_FALSE(seq.is_active());
}

TEST(Tweens, PunchBackSwingsFollowElasticity) {
    struct Case {
        float elasticity;
        bool swings_below_start;
    };
    // With elasticity 0 the scale should stay near or above its start; with 1 it should swing back
    // below it.
    for (const Case c : {Case{0.0f, false}, Case{1.0f, true}}) {
        Fixture f;
        tween::punch_scale(f.tile, {0.5f, 0.5f, 0.5f}, 1.0f, 6, c.elasticity).set_ease(Ease::linear);
        float lowest = 1.0f, highest = 1.0f;
        for (int i = 0; i < 60; ++i) {
            f.backend.step_frame();
            lowest = std::min(lowest, f.tile.transform().local_scale().x);
            highest = std::max(highest, f.tile.transform().local_scale().x);
        }
        // A punch of 0.5 on a scale of 1 aims at 1.5, so the peak has to pass 1.4 whatever the
        // elasticity.
        EXPECT_GT(highest, 1.4f) << c.elasticity;
        // One comparison covers both rows: a dip below 0.9 must appear when it is expected and be
        // absent when it is not. The 0.1 of slack ignores small dips.
        EXPECT_EQ(lowest < 0.9f, c.swings_below_start) << c.elasticity;
        EXPECT_EQ(f.tile.transform().local_scale(), Vector3(1, 1, 1)) << c.elasticity;
    }
}

TEST(Tweens, ShakeEndsAtItsStartWithinStrength) {
    Fixture f;
    // A start away from the origin shows that the shake is relative to where the object stood and
    // returns there.
    f.tile.transform().set_local_position({1, 2, 0});
    tween::shake_position(f.tile, 0.5f, {0.3f, 0.3f, 0}, 20, 90, true);
    float widest = 0;
    for (int i = 0; i < 30; ++i) {
        f.backend.step_frame();
        const Vector3 d = f.tile.transform().local_position() - Vector3{1, 2, 0};
        widest = std::max(widest, d.magnitude());
        // The strength on z is 0, so that axis must not move at all.
        EXPECT_EQ(d.z, 0.0f);
    }
    // Without a lower bound, a shake that never moved the tile would pass.
    EXPECT_GT(widest, 0.01f);
    // Each axis may reach 0.3, so the longest offset is the diagonal, 0.3 times the square root of
    // 2, or about 0.424.
    EXPECT_LE(widest, 0.3f * 1.4143f);
    EXPECT_EQ(f.tile.transform().local_position(), Vector3(1, 2, 0));
}

TEST(Tweens, SequenceWithSettablePosition) {
    Fixture f;
    Sequence seq = tween::sequence(f.scene, &f.tile);
    seq.append(tween::local_move(f.tile, {1, 0, 0}, 1.0f).set_ease(Ease::linear).on_complete([&] {
        f.log.push_back("first");
    }));
    seq.append(tween::local_move(f.tile, {1, 2, 0}, 1.0f).set_ease(Ease::linear).on_complete([&] {
        f.log.push_back("second");
    }));
    seq.on_complete([&] { f.log.push_back("sequence"); });
    EXPECT_FLOAT_EQ(seq.duration(), 2.0f);
    EXPECT_EQ(tween::count(f.tile), 1);  // the children play only inside the sequence
    // At 1.5 s the first move is over and its callback has fired, while the second is halfway from
    // (1, 0, 0) to (1, 2, 0), which gives (1, 1, 0).
    seq.go_to(1.5f);
    EXPECT_EQ(f.log, (std::vector<std::string>{"first"}));
    expect_near(f.tile.transform().local_position(), {1, 1, 0});
    // Playback goes on from the position just set: 30 frames cover the remaining 0.5 s. The last
    // child's callback comes before the sequence's own.
    f.backend.step_frames(30);
    EXPECT_EQ(f.log, (std::vector<std::string>{"first", "second", "sequence"}));
    EXPECT_EQ(f.tile.transform().local_position(), Vector3(1, 2, 0));
}

TEST(Eases, EndpointsAndShapes) {
    // Walks the enum by number, so it relies on linear being the first value and in_out_flash the
    // last. An ease placed outside that range would not be checked.
    for (int e = static_cast<int>(Ease::linear); e <= static_cast<int>(Ease::in_out_flash); ++e) {
        const Ease ease = static_cast<Ease>(e);
        // The start may be off by a thousandth, but the end must be exactly 1, so that a finished
        // tween lands on its target.
        EXPECT_NEAR(ease_value(ease, 0.0f), 0.0f, 1e-3f) << e;
        EXPECT_EQ(ease_value(ease, 1.0f), 1.0f) << e;
    }
    struct Case {
        Ease ease;
        float t, expect;
    };
    // The expected values follow from the powers at t = 0.5: in_quad is 0.5 squared, 0.25;
    // out_quad is 1 - 0.25; out_cubic is 1 - 0.125 = 0.875.
    const Case cases[] = {{Ease::linear, 0.3f, 0.3f},      {Ease::in_quad, 0.5f, 0.25f},
                          {Ease::out_quad, 0.5f, 0.75f},   {Ease::in_out_cubic, 0.5f, 0.5f},
                          {Ease::out_cubic, 0.5f, 0.875f}, {Ease::in_out_sine, 0.5f, 0.5f}};
    for (const auto& c : cases) EXPECT_NEAR(ease_value(c.ease, c.t), c.expect, 1e-5f);
    EXPECT_GT(ease_value(Ease::out_back, 0.7f), 1.0f);   // overshoots
    EXPECT_LT(ease_value(Ease::in_back, 0.2f), 0.0f);    // pulls back first
    EXPECT_LT(ease_value(Ease::in_expo, 0.5f), 0.05f);
}

namespace {

// A clock whose loop waits between frames: the wait counts to game time, not to the frame's delta.
class WaitingClock final : public Clock {
public:
    // Fixed times keep real time out of the test; only the deltas and waits recorded below move it
    // on.
    DateTime utc_now() const override { return DateTime::from_parts(2024, 1, 1, 12, 0, 0, 0, DateTimeKind::utc); }
    int64_t monotonic_ns() const override { return 0; }
    void begin_frame() override {
        // Passes the wait on separately from the delta, then clears it so that each wait is
        // counted in one frame only.
        record_frame(0.1, _waited);
        _waited = 0.0;
    }
    void add_quiet_time(double seconds) override { _waited += seconds; }

private:
    double _waited = 0.0;
};

}  // namespace

// A quiet tween is what moves while the loop waits, so it counts the waits; a loud one keeps the
// loop from waiting and counts frame deltas only.
TEST(Tweens, AQuietTweenCountsTheLoopsWaitsALoudOneDoesNot) {
    Scene scene;
    SceneObject& object = scene.create_object("layer");
    scene.start();
    // The clock is global, so the previous one is kept and put back at the end; otherwise later
    // tests would run on this one.
    auto previous = set_clock(std::make_unique<WaitingClock>());
    float loud = 0, quiet = 0;
    // With a linear ease and 10 s of duration, the value passed in is simply the elapsed time
    // divided by 10.
    tween::custom(object, scene, 10.0f, [&](float p) { loud = p; }).set_ease(Ease::linear);
    tween::custom(object, scene, 10.0f, [&](float p) { quiet = p; }).set_ease(Ease::linear).set_quiet();
    EXPECT_EQ(scene.tweens().loud_count(), 1u);
    for (int frame = 0; frame < 5; ++frame) {
        // The order matters: begin_frame hands over the waits gathered so far, run_tweens uses
        // them, and the new wait counts from the next frame. The fifth wait is therefore never
        // seen.
        engine::clock().begin_frame();
        scene.run_tweens();
        engine::clock().add_quiet_time(0.4);
    }
    EXPECT_NEAR(loud, 0.05f, 1e-5f) << "five frames of 0.1 s";
    // Frames give 0.5 s and the four waits 1.6 s, together 2.1 s of 10 s, or 0.21.
    EXPECT_NEAR(quiet, 0.21f, 1e-5f) << "and the four waits of 0.4 s between them";
    set_clock(std::move(previous));
}
