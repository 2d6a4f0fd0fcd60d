// Weekly reminders: the schedule the reminder week gives, on a fixed clock and time zone, read back
// from the desktop notification service's file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <set>

#include "../support/odd_files.hpp"
#include "../support/unique_temp.hpp"
#include "engine/clock.hpp"
#include "engine/log.hpp"
#include "engine/scene.hpp"
#include "engine/scene_object.hpp"
#include "engine/worker_pool.hpp"
#include "services/file_notification_service.hpp"
#include "services/notifications_manager.hpp"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using Week = PersistentDataRecords::NotificationWeek;
using Time = PersistentDataRecords::NotificationTime;

// Runs the manager over a file-backed service on a test clock in UTC, so that local fire times
// equal the clock times the tests set. SetUp hands the service to the manager before a test calls
// init or update_notifications. Fixture and manager share that one service, which is how
// fire_times() sees what was scheduled.
class Reminders : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("TZ", "UTC", 1);
        // setenv alone changes the variable; tzset makes the C library take the zone from it.
        // TearDown calls it again after removing the variable.
        tzset();
        previous_clock = engine::set_clock(std::make_unique<engine::TestClock>());
        path = test_support::unique_temp_folder("reminders") / "reminders.json";
        std::filesystem::remove(path);
        service = std::make_shared<FileNotificationService>(path);
        manager = &scene.create_object("NotificationsManager").add_component<NotificationsManager>();
        manager->_app_name_lowercase_underscores = "ombrevane";
        manager->_app_name_uppercase_spaces = "Ombrevane";
        manager->_notification_service = service;
    }
    void TearDown() override {
        // The schedule is written on a worker, so the write has to finish before the clock is
        // exchanged and the folder deleted.
        engine::workers().wait_idle();
        engine::set_clock(std::move(previous_clock));
        unsetenv("TZ");
        tzset();
        std::filesystem::remove_all(path.parent_path());
    }
    // 2024-01-03 is a Wednesday (weekday 3).
    static void set_now(int day, int hour, int minute) {
        // The cast is unchecked: it holds while the TestClock that SetUp installed is the current
        // clock.
        static_cast<engine::TestClock&>(engine::clock())
            .set_utc_now(DateTime::from_parts(2024, 1, day, hour, minute, 0, 0, DateTimeKind::utc));
    }
    static Week week(std::initializer_list<std::tuple<int, int, int>> on, bool enabled = true) {
        Week w;
        w._is_enabled = enabled;
        w._days_amount = 7;
        w._notification_time_for_week.emplace();
        // Every weekday gets an entry of its own, off at 10:00, and the listed days then overwrite
        // theirs. The index is the weekday from 0 for Sunday, so {3, 10, 30} turns on Wednesday at
        // 10:30; a day outside 0 to 6 would index past the vector.
        for (int d = 0; d < 7; ++d) w._notification_time_for_week->push_back(std::make_shared<Time>(Time{10, 0, false}));
        for (auto [day, hour, minute] : on) *(*w._notification_time_for_week)[static_cast<size_t>(day)] = Time{hour, minute, true};
        return w;
    }
    std::vector<std::string> fire_times() const {
        std::vector<std::string> out;
        // The first 16 characters are the date down to the minute, as in 2024-01-10 10:30. The
        // service's order is kept, so comparing lists checks the order as well.
        for (const auto& s : service->scheduled()) out.push_back(s._notification._fire_time.to_string().substr(0, 16));
        return out;
    }

    std::unique_ptr<engine::Clock> previous_clock;
    engine::Scene scene;
    std::filesystem::path path;
    std::shared_ptr<FileNotificationService> service;
    NotificationsManager* manager = nullptr;
};

TEST_F(Reminders, InitRegistersTheChannelAndSchedulesTheWeek) {
    set_now(3, 9, 0);
    manager->init(week({{3, 10, 30}}));
    ASSERT_EQ(service->channels().size(), 1u);
    const NotificationChannel& channel = service->channels()[0];
    EXPECT_EQ(channel._id, "ombrevane_fun_channel_daily");
    EXPECT_EQ(channel._name, "Ombrevane Play Time");
    EXPECT_EQ(channel._description, "Get reminders regarding Ombrevane game.");
    EXPECT_EQ(channel._importance, 3);
    ASSERT_EQ(service->scheduled().size(), 1u);
    const auto& s = service->scheduled()[0];
    EXPECT_EQ(s._channel_id, "ombrevane_fun_channel_daily");
    EXPECT_EQ(s._notification._title, "Ombrevane");
    EXPECT_EQ(s._notification._small_icon, "icon_small");
    EXPECT_EQ(s._notification._large_icon, "icon_large");
    EXPECT_EQ(s._notification._repeat_interval.total_days(), 7.0);
    const auto& texts = manager->notification_messages;
    // The text is drawn from the manager's messages, so the test asks that it be one of them and
    // not which.
    EXPECT_NE(std::find(texts.begin(), texts.end(), s._notification._text), texts.end());
}

TEST_F(Reminders, TheWeekGivesItsFireTimes) {
    struct Case {
        const char* what;
        int day, hour, minute;  // now, in January 2024 (the 3rd is a Wednesday)
        Week week;
        std::vector<std::string> fire_times;
    };
    // A time equal to now counts as passed: at 10:30 a 10:30 reminder moves to the 10th, while
    // 10:31 still fires today. Sunday seen from Wednesday the 3rd is four days on, the 7th. In the
    // last case today's 09:00 has passed, so Wednesday moves to the end of the list.
    const Case cases[] = {
        {"off: nothing", 3, 9, 0, week({{3, 10, 30}}, false), {}},
        {"today's time reached: next week", 3, 10, 30, week({{3, 10, 30}}), {"2024-01-10 10:30"}},
        {"today's time ahead: today", 3, 10, 30, week({{3, 10, 31}}), {"2024-01-03 10:31"}},
        {"today off: starts today, nothing today", 3, 23, 0, week({{4, 8, 0}}), {"2024-01-04 08:00"}},
        {"only Sunday, on a Wednesday", 3, 12, 0, week({{0, 7, 15}}), {"2024-01-07 07:15"}},
        {"only Sunday, on a Sunday before its time", 7, 6, 0, week({{0, 7, 15}}), {"2024-01-07 07:15"}},
        {"all seven days, today passed", 3, 20, 0,
         week({{0, 9, 0}, {1, 9, 0}, {2, 9, 0}, {3, 9, 0}, {4, 9, 0}, {5, 9, 0}, {6, 9, 0}}),
         {"2024-01-04 09:00", "2024-01-05 09:00", "2024-01-06 09:00", "2024-01-07 09:00", "2024-01-08 09:00",
          "2024-01-09 09:00", "2024-01-10 09:00"}},
    };
    for (const Case& c : cases) {
        set_now(c.day, c.hour, c.minute);
        manager->init(week({{0, 1, 0}}));  // something scheduled before, which the update must cancel
        manager->update_notifications(c.week);
        EXPECT_EQ(fire_times(), c.fire_times) << c.what;
    }
}

TEST_F(Reminders, TheScheduleFileFollowsTheWeekAndRepeatsWeekly) {
    set_now(3, 9, 0);
    manager->init(week({{1, 18, 45}, {5, 7, 5}}));
    // The file is written on a worker; without the wait the second service could read it too
    // early.
    engine::workers().wait_idle();
    FileNotificationService reread(path);
    ASSERT_EQ(reread.scheduled().size(), 2u) << "the file holds what the service holds";
    // Fridays fall on the 5th, 12th and 19th and Mondays on the 8th and 15th; the next Monday, the
    // 22nd, lies past the end. The two weekly series come back merged in time order.
    const auto occurrences = reread.occurrences_between(DateTime::from_parts(2024, 1, 3, 0, 0, 0, 0, DateTimeKind::local),
                                                        DateTime::from_parts(2024, 1, 20, 0, 0, 0, 0, DateTimeKind::local));
    std::vector<std::string> times;
    for (const auto& o : occurrences) times.push_back(o._time.to_string().substr(0, 16));
    EXPECT_EQ(times, (std::vector<std::string>{"2024-01-05 07:05", "2024-01-08 18:45", "2024-01-12 07:05",
                                               "2024-01-15 18:45", "2024-01-19 07:05"}));
    manager->update_notifications(week({}, false));
    engine::workers().wait_idle();
    EXPECT_TRUE(FileNotificationService(path).scheduled().empty()) << "turning reminders off empties the file";
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".tmp"));
}

TEST_F(Reminders, SevenDaysDrawSevenTextsInDayOrder) {
    set_now(3, 20, 0);
    const Week all = week({{0, 9, 0}, {1, 9, 0}, {2, 9, 0}, {3, 9, 0}, {4, 9, 0}, {5, 9, 0}, {6, 9, 0}});
    manager->update_notifications(all);
    std::vector<std::string> first;
    for (const auto& s : service->scheduled()) first.push_back(s._notification._text);
    manager->update_notifications(all);  // same clock, same instance: the same seed
    std::vector<std::string> second;
    for (const auto& s : service->scheduled()) second.push_back(s._notification._text);
    EXPECT_EQ(first.size(), 7u);
    // The two lists are compared whole, so a text moved to another day fails. The clock must stand
    // still between the updates, as the seed depends on it.
    EXPECT_EQ(first, second);
}

TEST_F(Reminders, BadSavedTimesNeverStopTheScheduling) {
    set_now(3, 9, 0);
    // Hour 24 and minute -5 are out of range, so Monday and Tuesday are skipped with a warning
    // each; Thursday at 06:30 still gets scheduled.
    Week w = week({{1, 24, 0}, {2, 8, -5}, {4, 6, 30}});
    (*w._notification_time_for_week)[5] = nullptr;  // a missing day counts as off
    engine::log::clear_capture();
    ASSERT_NO_THROW(manager->init(w));
    EXPECT_EQ(fire_times(), (std::vector<std::string>{"2024-01-04 06:30"}));
    int warnings = 0;
    // Adds 1 for each matching line. The null entry of day 5 must add none, being off rather than
    // wrong.
    for (const auto& line : engine::log::captured()) warnings += line.text.find("has no valid time") != std::string::npos;
    EXPECT_EQ(warnings, 2) << "one warning per day skipped";

    Week short_week = week({{3, 12, 0}});
    // Days 0 and 1 remain, both off. Wednesday's entry is cut away, so the scheduling must stop at
    // the vector's end, and the Thursday reminder from before is cancelled.
    short_week._notification_time_for_week->resize(2);
    ASSERT_NO_THROW(manager->update_notifications(short_week));
    EXPECT_TRUE(service->scheduled().empty());
}

TEST_F(Reminders, ADamagedScheduleFileStartsEmpty) {
    {
        std::ofstream(path) << "{ not json";
    }
    engine::log::clear_capture();
    // The fixture's own service was built before the file was damaged, so a second one is needed
    // to read it.
    FileNotificationService damaged(path);
    EXPECT_TRUE(damaged.scheduled().empty());
    EXPECT_TRUE(engine::log::captured_contains(engine::log::Level::warning, "could not read the schedule"));
}

// Anything but a regular file in the schedule's place is neither waited on at start-up nor written
// over: one warning, and the schedule is kept in memory for the session.
TEST_F(Reminders, AnythingButARegularFileInTheSchedulesPlaceIsLeftAlone) {
    engine::log::set_stderr_enabled(false);
    for (const test_support::OddFile kind : test_support::all_odd_files) {
        SCOPED_TRACE(test_support::odd_file_name(kind));
        test_support::Watchdog watchdog(std::string("a schedule that is ") + test_support::odd_file_name(kind));
        test_support::put_odd_file(kind, path);
        engine::log::clear_capture();
        FileNotificationService odd(path);
        EXPECT_TRUE(engine::log::captured_contains(engine::log::Level::warning,
                                                   "; reminders are not kept in a file for this session."));
        odd.register_notification_channel({"id", "name", "description", 3});
        // A write would happen on a worker, so waiting first lets it land and be caught by the
        // check on the path.
        engine::workers().wait_idle();
        EXPECT_EQ(odd.channels().size(), 1u);
        EXPECT_FALSE(std::filesystem::is_regular_file(path)) << "left as it was";
    }
}

}  // namespace
