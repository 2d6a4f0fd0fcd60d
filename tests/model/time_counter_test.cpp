/*
 * Checks that a counter of played time adds up only the intervals in which it runs. The fixture
 * puts a test clock in the engine's global clock slot before each test and the former clock back
 * afterwards, so the counter sees exactly the time a test advances. The tests then call start,
 * suspend, proceed and get in ordinary, repeated and premature orders.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/clock.hpp"
#include "model/time_counter_with_suspensions.hpp"

using engine::TimeSpan;
using model::TimeCounterWithSuspensions;

namespace {

class TimeCounter : public ::testing::Test {
protected:
    void SetUp() override {
        auto test_clock = std::make_unique<engine::TestClock>();
        // Taken before the move, because the clock slot owns the object from the next line on. The
        // pointer is good only until TearDown swaps the clock out.
        clock = test_clock.get();
        previous = engine::set_clock(std::move(test_clock));
    }
    void TearDown() override { engine::set_clock(std::move(previous)); }

    static TimeSpan seconds(double s) { return TimeSpan::from_seconds(s); }

    engine::TestClock* clock = nullptr;
    std::unique_ptr<engine::Clock> previous;
};

}  // namespace

TEST_F(TimeCounter, SuspendAndProceed) {
    TimeCounterWithSuspensions counter;
    counter.start();
    clock->advance(2);
    counter.suspend();
    clock->advance(5);
    EXPECT_EQ(counter.get(), seconds(2));
    counter.proceed();
    clock->advance(1);
    EXPECT_EQ(counter.get(), seconds(3));
    EXPECT_EQ(counter.get(), seconds(3));  // get changes nothing
}

TEST_F(TimeCounter, RepeatedCallsCountOnce) {
    TimeCounterWithSuspensions counter;
    counter.start();
    clock->advance(1);
    counter.proceed();  // not suspended: the running interval keeps its start
    clock->advance(1);
    EXPECT_EQ(counter.get(), seconds(2));
    counter.suspend();
    clock->advance(4);
    counter.suspend();  // the time between the two suspends is not counted
    clock->advance(1);
    counter.proceed();
    clock->advance(3);
    counter.proceed();
    // 1 + 1 seconds before the first suspend and 3 after the first proceed; the 4 and 1 seconds in
    // between fall inside the suspension.
    EXPECT_EQ(counter.get(), seconds(5));
    counter.start();  // restarts from zero, running
    clock->advance(1);
    EXPECT_EQ(counter.get(), seconds(1));
}

TEST_F(TimeCounter, CountsNothingBeforeStart) {
    TimeCounterWithSuspensions counter;
    clock->advance(10);
    EXPECT_EQ(counter.get(), TimeSpan{});
    // Without a start, this pair must not set the counter running.
    counter.suspend();
    counter.proceed();
    clock->advance(1);
    EXPECT_EQ(counter.get(), TimeSpan{});
}

TEST_F(TimeCounter, WallClockChangesDoNotReachThePlayTime) {
    TimeCounterWithSuspensions counter;
    counter.start();
    clock->advance(2);
    // The clock set back an hour (or a daylight-saving change) while the level runs.
    clock->set_utc_now(clock->utc_now().add(TimeSpan{-TimeSpan::ticks_per_hour}));
    clock->advance(1);
    EXPECT_EQ(counter.get(), seconds(3));
    counter.suspend();
    clock->set_utc_now(clock->utc_now().add(TimeSpan{TimeSpan::ticks_per_day}));
    counter.proceed();
    EXPECT_EQ(counter.get(), seconds(3));
}

TEST_F(TimeCounter, NeverNegative) {
    TimeCounterWithSuspensions counter;
    counter.start();
    // The running interval is now -3 seconds; both get and the interval closed by suspend have to
    // come out as zero.
    clock->advance(-3);  // a test clock can go back; a monotonic source cannot
    EXPECT_EQ(counter.get(), TimeSpan{});
    counter.suspend();
    EXPECT_EQ(counter.get(), TimeSpan{});
}
