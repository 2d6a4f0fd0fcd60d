/*
 * Exercises the engine's basic services: dates, the test clock under the frame loop, random
 * generators, messages, the main-thread queue, log capture and text formatting. Clock, time zone,
 * global generator and log capture are process-wide, so a test that depends on one sets it up
 * first. Work coming from another thread is held back until the main thread asks for it, by
 * dispatching or by stepping a frame, and the threaded tests check the state before and after that
 * moment.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <ctime>
#include <thread>

#include "engine/clock.hpp"
#include "engine/date_time.hpp"
#include "engine/frame_loop.hpp"
#include "engine/log.hpp"
#include "engine/main_thread.hpp"
#include "engine/messenger.hpp"
#include "engine/random.hpp"
#include "engine/text_format.hpp"
#include "engine/worker_pool.hpp"

using namespace engine;

namespace {
// Holds the process in one time zone for a scope. tzset makes the C library read TZ again after
// each change. The destructor leaves TZ unset and does not bring back an earlier value.
struct TzGuard {
    explicit TzGuard(const char* tz) {
        setenv("TZ", tz, 1);
        tzset();
    }
    ~TzGuard() {
        unsetenv("TZ");
        tzset();
    }
};
}  // namespace

TEST(DateTime, ZeroDateAndKnownTicks) {
    const DateTime zero;
    EXPECT_EQ(zero.year(), 1);
    EXPECT_EQ(zero.month(), 1);
    EXPECT_EQ(zero.day(), 1);
    EXPECT_EQ(zero.day_of_week(), 1);  // 0001-01-01 was a Monday
    const DateTime d = DateTime::from_parts(2024, 1, 1, 0, 0, 0, 0, DateTimeKind::utc);
    // Ticks are 100 ns counted from year 1: 63839664000 seconds here, which is the Unix time below
    // plus the 62135596800 seconds before 1970.
    EXPECT_EQ(d.ticks(), 638396640000000000ULL);
    EXPECT_EQ(d.unix_seconds(), 1704067200);
    EXPECT_EQ(d.day_of_week(), 1);
    const DateTime leap = DateTime::from_parts(2024, 2, 29, 23, 59, 58, 999);
    EXPECT_EQ(leap.month(), 2);
    EXPECT_EQ(leap.day(), 29);
    EXPECT_EQ(leap.millisecond(), 999);
    // 31 days of January plus 29.
    EXPECT_EQ(leap.day_of_year(), 60);
}

TEST(DateTime, LocalAndUtcUnderFixedZone) {
    // A rule spelled out in full needs no zone database: five hours behind UTC, four from the
    // second Sunday of March to the first Sunday of November. So 8:30 in January is 13:30 UTC, and
    // 12:00 UTC in July is 8:00.
    TzGuard tz("EST5EDT,M3.2.0,M11.1.0");
    const DateTime winter_local = DateTime::from_parts(2024, 1, 1, 8, 30, 0, 0, DateTimeKind::local);
    const DateTime winter_utc = winter_local.to_universal_time();
    EXPECT_EQ(winter_utc.kind(), DateTimeKind::utc);
    EXPECT_EQ(winter_utc.hour(), 13);
    EXPECT_EQ(winter_utc.to_local_time().ticks(), winter_local.ticks());
    const DateTime summer_utc = DateTime::from_parts(2024, 7, 1, 12, 0, 0, 0, DateTimeKind::utc);
    EXPECT_EQ(summer_utc.to_local_time().hour(), 8);
    // Sub-second ticks survive the round trip.
    const DateTime fine{winter_local.ticks() + 1234567, DateTimeKind::local};
    EXPECT_EQ(fine.to_universal_time().to_local_time().ticks(), fine.ticks());
}

TEST(TestClockTest, LongRunsKeepWallAndMonotonicClocksOnGameTime) {
    // Steps that are no whole number of ticks or nanoseconds must not drift behind game time.
    struct Case {
        double step;
        int frames;
        int64_t seconds;
    };
    // A step of 1/60 s is 166666.67 ticks. Cutting off the fraction at each frame would lose 2400
    // ticks over 3600 frames, so the clocks must follow the total game time.
    const Case cases[] = {{1.0 / 60.0, 3600, 60}, {1.0 / 30.0, 9000, 300}, {0.1, 600, 60}};
    for (const auto& c : cases) {
        const DateTime start = DateTime::from_parts(2024, 1, 1, 0, 0, 0, 0, DateTimeKind::utc);
        TestClock& clock = install_test_clock(start, c.step);
        FrameLoop loop;
        loop.run_frames(c.frames);
        EXPECT_EQ(clock.utc_now().ticks() - start.ticks(), c.seconds * TimeSpan::ticks_per_second) << c.step;
        EXPECT_EQ(clock.monotonic_ns(), c.seconds * 1'000'000'000) << c.step;
        EXPECT_NEAR(engine::clock().real_time(), engine::clock().game_time(), 1e-9) << c.step;
    }
}

TEST(TestClockTest, FramesMoveEveryClockTogether) {
    TestClock& clock = install_test_clock(DateTime::from_parts(2024, 1, 1, 0, 0, 0, 0, DateTimeKind::utc), 0.5);
    FrameLoop loop;
    loop.run_frames(4);
    EXPECT_DOUBLE_EQ(engine::clock().game_time(), 2.0);
    EXPECT_DOUBLE_EQ(engine::clock().frame_delta(), 0.5);
    EXPECT_EQ(clock.utc_now().second(), 2);
    EXPECT_EQ(clock.monotonic_ns(), 2'000'000'000);
    clock.set_utc_now(DateTime::from_parts(2020, 1, 1, 0, 0, 0, 0, DateTimeKind::utc));  // set backwards
    // Setting the wall clock back by years must not move the monotonic clock.
    EXPECT_EQ(clock.monotonic_ns(), 2'000'000'000);
}

TEST(Random, SameSeedSameSequenceInRange) {
    Xorshift128 a(1234), b(1234), c(1235);
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        const int32_t x = a.range(-3, 7);
        // Integer ranges leave out the upper end, while value() may return 1 itself.
        EXPECT_EQ(x, b.range(-3, 7));
        EXPECT_GE(x, -3);
        EXPECT_LT(x, 7);
        differs |= x != c.range(-3, 7);
        const float f = a.value();
        EXPECT_EQ(f, b.value());
        EXPECT_GE(f, 0.0f);
        EXPECT_LE(f, 1.0f);
        // Drawn only to keep c at the same place in its sequence as a and b.
        c.value();
    }
    EXPECT_TRUE(differs);
    EXPECT_EQ(a.range(5, 5), 5);
    // Two draws in each of 1000 rounds, plus the one for the empty range.
    EXPECT_EQ(a.draw_count(), 2001u);  // every call is one draw, also an empty range
}

TEST(Random, GlobalGeneratorReseeds) {
    random::init_state(42);
    const int32_t first = random::range(0, 1000000);
    random::init_state(42);
    EXPECT_EQ(random::range(0, 1000000), first);
}

TEST(Random, BaseRandomKnownSequence) {
    // Values of the reference subtractive generator for seed 0.
    BaseRandom r(0);
    EXPECT_EQ(r.next(), 1559595546);
    EXPECT_EQ(r.next(), 1755192844);
    EXPECT_EQ(r.next(), 1649316166);
    BaseRandom s(0), t(0);
    for (int i = 0; i < 100; ++i) {
        const double d = s.next_double();
        EXPECT_EQ(d, t.next_double());
        EXPECT_GE(d, 0.0);
        EXPECT_LT(d, 1.0);
    }
}

namespace {
struct Ping { int value; };
}  // namespace

TEST(MessengerTest, SubscriptionOrderAndOffThreadQueue) {
    Messenger messenger;
    std::vector<std::string> seen;
    messenger.subscribe<Ping>([&](const Ping& p) { seen.push_back("a" + std::to_string(p.value)); });
    messenger.subscribe<Ping>([&](const Ping& p) { seen.push_back("b" + std::to_string(p.value)); });
    messenger.publish(Ping{1});
    EXPECT_EQ(seen, (std::vector<std::string>{"a1", "b1"}));

    // Starts true and can only turn false, so one delivery on the wrong thread is remembered.
    std::atomic<bool> delivered_on_main{true};
    messenger.subscribe<Ping>([&](const Ping&) { delivered_on_main = delivered_on_main && main_thread::is_current(); });
    seen.clear();
    std::thread worker([&] { messenger.publish(Ping{2}); });
    // After the join, publish has returned, so an empty list means that the message was queued,
    // not that it is late.
    worker.join();
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(messenger.queued(), 1u);
    messenger.dispatch();
    EXPECT_EQ(seen, (std::vector<std::string>{"a2", "b2"}));
    EXPECT_TRUE(delivered_on_main);
}

TEST(MainThreadQueue, WorkerCompletionRunsAtNextFrame) {
    install_test_clock();
    int done = 0;
    WorkerPool pool(1);
    pool.run([&] { main_thread::post([&] { ++done; }); });
    // Makes sure the completion has been posted before the frame. The counter can be a plain int
    // because the posted work runs on the main thread.
    pool.wait_idle();
    EXPECT_EQ(done, 0);
    FrameLoop loop;
    loop.step_frame();
    EXPECT_EQ(done, 1);
}

TEST(Log, CaptureKeepsLevelsAndText) {
    log::set_stderr_enabled(false);
    log::clear_capture();
    log::info("PersistentDataController, load");
    log::error(format_text("board_create, vertical {0}, horizontal {1}.", 7, 9));
    const auto lines = log::captured();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].level, log::Level::info);
    EXPECT_EQ(lines[1].text, "board_create, vertical 7, horizontal 9.");
    EXPECT_TRUE(log::captured_contains(log::Level::error, "vertical 7"));
    EXPECT_FALSE(log::captured_contains(log::Level::warning, "vertical 7"));
    log::clear_capture();
    EXPECT_TRUE(log::captured().empty());
}

TEST(TextFormat, Placeholders) {
    EXPECT_EQ(format_text("{1}-{0}-{0}", "a", 2.5), "2.5-a-a");
    // An index without an argument and a name that is no number stay as written.
    EXPECT_EQ(format_text("{2} {x}", 1), "{2} {x}");
    // Widened to double, 0.35f is about 0.34999999, so a float has to be printed with its own
    // precision.
    EXPECT_EQ(format_text("{0} {1}", 0.35f, 0.35), "0.35 0.35");
}

TEST(MessengerTest, GuardedSubscriptionEndsWithItsOwner) {
    Messenger messenger;
    int heard = 0;
    auto life = std::make_shared<bool>(true);
    messenger.subscribe<Ping>(life, [&](const Ping&) { ++heard; });
    messenger.publish(Ping{1});
    *life = false;  // the owner is destroyed
    messenger.publish(Ping{2});
    // First the flag alone is false, then the owner's pointer is gone too; the handler must stay
    // silent both times.
    life.reset();
    messenger.publish(Ping{3});
    EXPECT_EQ(heard, 1);
}
