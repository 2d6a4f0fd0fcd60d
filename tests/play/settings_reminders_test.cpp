// The reminder week of the settings window on the whole game: the rows shown from a saved week
// (bad saved times included, which the rows show without rewriting), each edit of a day and its
// row colours, the week switch, and the schedule that follows the week when the window closes.
#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>

#include "save/persistent_data_controller.hpp"
#include "services/file_notification_service.hpp"
#include "settings_window_fixture.hpp"

namespace play_test {
namespace {

using Configurations = UIControllerConfigurations;
using Code = AnalyticsManager::EventConfiguration;

// One day of a test week in clock numbers, so that times such as 24 or -5, which the drop-downs
// cannot give, can be saved as well.
struct Day {
    int hour, minute;
    bool is_on;
};

// Each accessor goes through the running game at every call, because start() destroys the session
// and builds another, and a reference kept over a restart would dangle. Days count from 0 for
// Sunday to 6 for Saturday, in the saved week and in day_row() alike.
class SettingsReminders : public SettingsWindowFixture {
protected:
    PersistentDataController::NotificationWeek& week() { return *game->saved().get_notifications(); }
    PersistentDataController::NotificationTime& day(int d) { return *(*week()._notification_time_for_week)[static_cast<size_t>(d)]; }

    // Saves the week and starts the game again on it, so the window is built from a saved tree whose
    // entries are its own.
    void restart_with(bool is_enabled, const std::array<Day, 7>& days) {
        // New entries: a blank tree's week shares its entries with the default week.
        for (size_t d = 0; d < 7; ++d)
            (*week()._notification_time_for_week)[d] = std::make_shared<PersistentDataController::NotificationTime>(
                PersistentDataController::NotificationTime{days[d].hour, days[d].minute, days[d].is_on});
        week()._is_enabled = is_enabled;
        // Recording and settling come before start(), which destroys this session: the next one
        // takes over just the folder, so a week not saved by then would be lost.
        game->saved().record_notifications(game->saved().get_notifications(), true);
        game->settle();
        start();
        open_from_menu();
    }
    engine::Toggle& toggle(int d) { return control<engine::Toggle>(day_row(d) + "/Toggle"); }
    // The value is a position in a list that begins at 6 o'clock, not the hour itself: 6 is at 0,
    // 23 at 17, midnight at 18 and 5 at 23. Position p stands for hour (p + 6) % 24.
    engine::Dropdown& hours(int d) { return control<engine::Dropdown>(day_row(d) + "/Hour"); }
    // Positions go in steps of five minutes: :30 is at 6 and :55 at 11.
    engine::Dropdown& minutes(int d) { return control<engine::Dropdown>(day_row(d) + "/Minute"); }
    // The row's colour, as its three controls show it (they always agree).
    engine::Color row_color(int d) {
        // Both checks are non-fatal, so the toggle's colour is returned even when the row
        // disagrees with itself.
        EXPECT_EQ(toggle(d).colors().normal_color, hours(d).colors().normal_color);
        EXPECT_EQ(toggle(d).colors().normal_color, minutes(d).colors().normal_color);
        return toggle(d).colors().normal_color;
    }
    engine::Color enabled() const { return {0.333f, 0.521f, 0.294f, 0.6f}; }
    // Also the colour of a day that is on while the whole week is off.
    engine::Color disabled() const { return {0.274f, 0.411f, 0.247f, 0.792f}; }
};

TEST_F(SettingsReminders, TheRowsShowTheSavedWeekAndBadTimesWithoutRewritingThem) {
    // Sunday to Saturday; Monday to Wednesday hold times no list has.
    const std::array<Day, 7> saved = {Day{6, 0, true}, Day{24, -5, false}, Day{-1, 61, true}, Day{5, 17, false},
                                      Day{23, 55, true}, Day{0, 15, false}, Day{12, 30, true}};
    struct Shown {
        int hour_index, minute_index;
    };
    // Hours wrap round the day while minutes stop at the ends of their list: hour 24 shows as
    // midnight (18) and -1 as 23 (17), but minute -5 shows as :00 (0) and 61 as :55 (11). Minute
    // 17 shows as :15 (3).
    const Shown shown[] = {{0, 0}, {18, 0}, {17, 11}, {23, 3}, {17, 11}, {18, 3}, {6, 6}};
    for (bool is_enabled : {true, false}) {
        SCOPED_TRACE(is_enabled ? "week on" : "week off");
        restart_with(is_enabled, saved);
        // Taken after the restart, so start-up's own work on the file does not count. The file has
        // to exist with the week off too, since this form of last_write_time throws when it is
        // missing.
        const auto schedule_before = std::filesystem::last_write_time(folder.path() / "reminders.json");
        for (int d = 0; d < 7; ++d) {
            SCOPED_TRACE(d);
            const Day& s = saved[static_cast<size_t>(d)];
            EXPECT_EQ(toggle(d).is_on(), s.is_on) << "a day keeps its own switch, whatever the week";
            EXPECT_EQ(hours(d).value(), shown[d].hour_index);
            EXPECT_EQ(minutes(d).value(), shown[d].minute_index);
            EXPECT_EQ(row_color(d), is_enabled && s.is_on ? enabled() : disabled());
            // Shown is not written: the stored values stay as they were, off days stay off.
            EXPECT_EQ(day(d)._hour, s.hour);
            EXPECT_EQ(day(d)._minute, s.minute);
            EXPECT_EQ(day(d)._is_on, s.is_on);
        }
        // Filling the rows sets their controls, some to a time other than the saved one, and none
        // of that may pass for an edit by the player.
        EXPECT_FALSE(settings()._is_reminders_changed);
        touch("Header/Back");
        EXPECT_EQ(std::filesystem::last_write_time(folder.path() / "reminders.json"), schedule_before)
            << "nothing to schedule anew on leaving";
    }
}

TEST_F(SettingsReminders, EditsOfADayLeaveItAndTheWeekOn) {
    struct Case {
        const char* what;
        bool week_on, tuesday_on;
        // Finds its widget when called, not when the table is built, because restart_with()
        // replaces the game in between.
        std::function<void()> edit;
        Day tuesday;  // after the edit
        bool week_on_after, changed;
        // An event is expected where the edit turns the week itself on, as in the first and fourth
        // cases; where the week keeps its state the list is empty.
        std::vector<ConfigurationEvent> events;
    };
    const uint32_t reminders = static_cast<uint32_t>(Code::RemindersChanged);
    // In the first case Tuesday is saved as 18:30, off, in an off week. Choosing hour position 18
    // makes it 0:30, and the edit also switches on the day and the week. In the second, position
    // 12 is the 18 it already has, so neither the changed flag nor an event follows.
    const Case cases[] = {
        {"midnight on an off day of an off week", false, false, [this] { choose(day_row(2) + "/Hour", 18); },
         {0, 30, true}, true, true, {{reminders, 0}}},
        {"the hour it already has", true, true, [this] { choose(day_row(2) + "/Hour", 12); },
         {18, 30, true}, true, false, {}},
        {"a minute on an off day of an on week", true, false, [this] { choose(day_row(2) + "/Minute", 11); },
         {18, 55, true}, true, true, {}},
        {"the day switched on in an off week", false, false, [this] { touch(day_row(2) + "/Toggle"); },
         {18, 30, true}, true, true, {{reminders, 0}}},
        {"the day switched off, which leaves the week on", true, true,
         [this] { touch(day_row(2) + "/Toggle"); }, {18, 30, false}, true, true, {}},
        {"the day switched off in an off week", false, true, [this] { touch(day_row(2) + "/Toggle"); },
         {18, 30, false}, false, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::array<Day, 7> days;
        days.fill(Day{9, 0, false});
        days[2] = Day{18, 30, c.tuesday_on};
        restart_with(c.week_on, days);
        // Empties the record of start-up and of opening the window, so the list compared below
        // holds the edit's events alone.
        take_configuration_events();
        c.edit();
        EXPECT_EQ(day(2)._hour, c.tuesday.hour);
        EXPECT_EQ(day(2)._minute, c.tuesday.minute);
        EXPECT_EQ(day(2)._is_on, c.tuesday.is_on);
        EXPECT_EQ(toggle(2).is_on(), c.tuesday.is_on);
        EXPECT_EQ(week()._is_enabled, c.week_on_after);
        EXPECT_EQ(game->gameplay()._configuration_reminders_enabled, c.week_on_after);
        EXPECT_EQ(settings()._is_reminders_changed, c.changed);
        EXPECT_EQ(take_configuration_events(), c.events);
        // The week can be left out of this choice: in each case that ends with Tuesday on, the
        // week ends on as well.
        EXPECT_EQ(row_color(2), c.tuesday.is_on ? enabled() : disabled());
        for (int d : {0, 1, 3}) EXPECT_FALSE(day(d)._is_on) << "other days stay as they were";
    }
}

TEST_F(SettingsReminders, TheWeekSwitchRecoloursTheRowsOfDaysThatAreOn) {
    std::array<Day, 7> days;
    days.fill(Day{19, 15, true});
    days[1].is_on = days[5].is_on = false;
    restart_with(true, days);
    // The week starts on, so the first touch turns it off and the second turns it on again; the
    // values must stay in this order.
    for (bool is_on : {false, true}) {
        touch("Scroll/Content/Reminders/Switch");
        EXPECT_EQ(week()._is_enabled, is_on);
        for (int d = 0; d < 7; ++d) {
            SCOPED_TRACE(d);
            const bool day_on = d != 1 && d != 5;
            // The week switch changes colours but not the days' own switches, so turning it back
            // on restores the same five days.
            EXPECT_EQ(toggle(d).is_on(), day_on);
            EXPECT_EQ(row_color(d), is_on && day_on ? enabled() : disabled());
        }
    }
}

TEST_F(SettingsReminders, LeavingAfterAnEditSchedulesTheWeekAgain) {
    std::array<Day, 7> days;
    days.fill(Day{19, 15, false});
    days[3].is_on = true;
    restart_with(true, days);
    // Reads the file through a new service at each call, so the check sees what was written to the
    // folder and not what the running game holds in memory.
    const auto scheduled = [&] { return FileNotificationService(folder.path() / "reminders.json").scheduled(); };
    ASSERT_EQ(scheduled().size(), 1u) << "start-up schedules Wednesday";
    // Position 2 is hour 8, as the list begins at 6. Saturday was off; choosing a time also
    // switches it on, which is why it joins the schedule without a touch on its toggle.
    choose(day_row(6) + "/Hour", 2);    // Saturday at 8
    choose(day_row(6) + "/Minute", 6);  // :30
    touch("Header/Back");
    const auto now = scheduled();
    ASSERT_EQ(now.size(), 2u);
    std::vector<int> weekdays;
    for (const auto& s : now) weekdays.push_back(s._notification._fire_time.day_of_week());
    // The check depends on the set of days, not on the order in which the service lists them.
    std::sort(weekdays.begin(), weekdays.end());
    EXPECT_EQ(weekdays, (std::vector<int>{3, 6}));
    for (const auto& s : now)
        if (s._notification._fire_time.day_of_week() == 6) {
            EXPECT_EQ(s._notification._fire_time.hour(), 8);
            EXPECT_EQ(s._notification._fire_time.minute(), 30);
        }

    // Open and leave with no change: the schedule is left as it is.
    const auto written = std::filesystem::last_write_time(folder.path() / "reminders.json");
    // This is the same session as the edit above, so the second visit must not still count the
    // first one's change.
    open_from_menu();
    touch("Header/Back");
    EXPECT_EQ(std::filesystem::last_write_time(folder.path() / "reminders.json"), written);
}

}  // namespace
}  // namespace play_test
