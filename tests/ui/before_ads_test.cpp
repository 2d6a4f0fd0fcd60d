/*
 * Checks the five-second count-down shown before an ad: its text, its single end, a second start,
 * and changes of the wall clock. The tests step frames of 0.1 s on a test clock and measure from
 * the moment noted in start(). They must therefore call start() before run_until().
 */
#include <gtest/gtest.h>

#include "engine/clock.hpp"
#include "engine/routine_runner.hpp"
#include "windows_fixture.hpp"

namespace {

class BeforeAdsTest : public WindowsFixture {
protected:
    void SetUp() override {
        WindowsFixture::SetUp();
        world->backend->clock().set_step(0.1);
    }
    // Steps frames until the count-down's own seconds since start reach `seconds`.
    void run_until(double seconds) {
        // The 1000 ns taken off absorb rounding, which could otherwise cost one more frame when
        // the target falls on a frame's time.
        const int64_t end = start_ns + static_cast<int64_t>(seconds * 1e9) - 1000;
        while (engine::clock().monotonic_ns() < end) world->backend->step_frame();
    }
    void start() {
        start_ns = engine::clock().monotonic_ns();
        before_ads->before_ads_count_down_to_exit_start_now();
    }
    const std::string& shown() const { return before_ads->_before_ads_count_down_text->text(); }

    int64_t start_ns = 0;
};

TEST_F(BeforeAdsTest, CountsFiveSecondsDownAndEndsOnce) {
    start();
    EXPECT_EQ(shown(), "5");
    EXPECT_TRUE(before_ads->_before_ads_count_down_object->active_self());
    // At 1.2 s there are 3.8 s left and the text reads 4, so a second that has begun counts as
    // whole; at 4.8 s the last 0.2 s read 1.
    run_until(1.2);
    EXPECT_EQ(shown(), "4");
    run_until(4.8);
    EXPECT_EQ(shown(), "1");
    // No frame falls on 4.95 s, so this runs on to the one at about 5.0 s, where the count-down
    // must still be active.
    run_until(4.95);
    EXPECT_TRUE(before_ads->_before_ads_count_down_is_active);

    run_until(5.4);
    EXPECT_FALSE(before_ads->_before_ads_count_down_is_active);
    EXPECT_FALSE(before_ads->_before_ads_count_down_object->active_self());
    EXPECT_EQ(shown(), "1");
    // The refresh routine ends with the count-down.
    world->backend->step_frames(10);
    EXPECT_EQ(world->scene.routines().running_count(*before_ads), 0u);
}

TEST_F(BeforeAdsTest, SecondStartKeepsTheFirstEndTime) {
    start();
    const int64_t over = before_ads->_before_ads_count_down_over;
    run_until(2.0);
    before_ads->before_ads_count_down_to_exit_start_now();
    EXPECT_EQ(before_ads->_before_ads_count_down_over, over);
    // Had the second start at 2 s begun afresh, the count-down would last until 7 s and still be
    // active here.
    run_until(5.4);
    EXPECT_FALSE(before_ads->_before_ads_count_down_is_active);
}

// A wall clock set back an hour (or forward) in the middle changes nothing.
TEST_F(BeforeAdsTest, WallClockChangesDoNotMoveTheEnd) {
    for (double hours : {-1.0, 1.0}) {
        SCOPED_TRACE(hours);
        rebuild();
        // The rebuilt world has its own clock, so the step is set again.
        world->backend->clock().set_step(0.1);
        start();
        run_until(2.0);
        engine::TestClock& clock = world->backend->clock();
        // An end measured by the wall clock would be an hour away after the step back, and already
        // past at 4.5 s after the step forward.
        clock.set_utc_now(clock.utc_now().add(engine::TimeSpan::from_seconds(hours * 3600.0)));
        run_until(4.5);
        EXPECT_TRUE(before_ads->_before_ads_count_down_is_active);
        EXPECT_EQ(shown(), "1");
        run_until(5.4);
        EXPECT_FALSE(before_ads->_before_ads_count_down_is_active);
    }
}

}  // namespace
