#include "services/notifications_manager.hpp"

#include "engine/clock.hpp"
#include "engine/log.hpp"
#include "engine/random.hpp"
#include "engine/scene_object.hpp"
#include "engine/text_format.hpp"

namespace {

constexpr int days_in_week = 7;

std::array<std::string, NotificationsManager::messages_amount> reminder_texts() {
    return {"One more board...",
            "Just a few moves...",
            "This board is a mess!",
            "Clean this board!",
            "Messy board is waiting for you!",
            "Can you do this board really fast?",
            "Can you clean this board?!",
            "This board is too hard...",
            "This is too easy...",
            "One board at a time!",
            "Is it right?",
            "Is it possible at all?" "?!",  // split: "??!" would read as a trigraph
            "This board getting dusty!",
            "Sharpen your mind!",
            "Improve your skills!",
            "Can you fix it?",
            "Adjust the difficulty!",
            "Under 100 moves!",
            "Adjust notifications for you!",
            "Faster!",
            "Rabbit hole here!",
            "Just for you!",
            "Beat it now!",
            "Cool moves!",
            "Am I Brainorix?!",
            "There is a solution!",
            "You can solve it!",
            "Can you think too much?!",
            "Think more!",
            "Think better!",
            "Improve yourself!",
            "Stimulate your brain with a puzzle!",
            "How fast can you solve this puzzle?",
            "You can solve this puzzle!",
            "Stay Strong!",
            "With Love!",
            "Take care!",
            "Best wishes!",
            "All the best!",
            "Good luck to you!",
            "Good luck!",
            "We need to arrange a few numbers!",
            "Numbers are waiting for you!",
            "Just a few numbers out of order...",
            "These numbers are out of order!",
            "Best numbers!",
            "Move a few numbers...",
            "We need to arrange a few equations!",
            "Equations are waiting for you!",
            "These equations are out of order!",
            "Best equations!",
            "Time to slide!",
            "Sliding is fun!",
            "Keep sliding tiles!",
            "One more slide!",
            "Can you slide too much?!",
            "Relax and slide!",
            "Ready, steady, Vextrel!",
            "Slide a few numbers..."};
}

// The day's entry, or none when the week lacks it or its time cannot be scheduled.
const PersistentDataRecords::NotificationTime* day_entry(const NotificationsManager::NotificationWeek& week, int day,
                                                       bool warn) {
    if (!week._notification_time_for_week || day >= static_cast<int>(week._notification_time_for_week->size()))
        return nullptr;
    const auto& entry = (*week._notification_time_for_week)[static_cast<size_t>(day)];
    if (!entry) return nullptr;
    if (entry->_hour < 0 || entry->_hour > 23 || entry->_minute < 0 || entry->_minute > 59) {
        if (warn && entry->_is_on)
            engine::log::warning(engine::format_text(
                "NotificationsManager, update_notifications, day {0} has no valid time {1}:{2}, skipped.", day,
                entry->_hour, entry->_minute));
        return nullptr;
    }
    return entry.get();
}

}  // namespace

NotificationsManager::NotificationsManager() : notification_messages(reminder_texts()) {}

void NotificationsManager::init(const NotificationWeek& week) {
    main_channel_name = _app_name_lowercase_underscores + "_fun_channel_daily";
    if (_notification_service) {
        NotificationChannel channel;
        channel._id = main_channel_name;
        channel._name = _app_name_uppercase_spaces + " Play Time";
        channel._description = "Get reminders regarding " + _app_name_uppercase_spaces + " game.";
        channel._importance = 3;
        _notification_service->register_notification_channel(channel);
    }
    update_notifications(week);
}

void NotificationsManager::update_notifications(const NotificationWeek& week) {
    if (_notification_service) _notification_service->cancel_all_notifications();
    const engine::DateTime now = engine::clock().now();
    engine::random::init_state(object().instance_id() + now.millisecond());
    if (!week._is_enabled || !_notification_service) return;

    const PersistentDataRecords::NotificationTime* today = day_entry(week, now.day_of_week(), false);
    const bool today_passed = today && today->_is_on &&
                              (today->_hour < now.hour() || (today->_hour == now.hour() && today->_minute <= now.minute()));
    const int skip = today_passed ? 1 : 0;
    for (int k = 0; k < days_in_week; ++k) {
        const engine::DateTime day = now.add_days(k + skip);
        const PersistentDataRecords::NotificationTime* entry = day_entry(week, day.day_of_week(), true);
        if (!entry || !entry->_is_on) continue;
        NotificationRecord notification;
        notification._title = _app_name_uppercase_spaces;
        notification._text = get_random_message();
        notification._small_icon = "icon_small";
        notification._large_icon = "icon_large";
        notification._fire_time = engine::DateTime::from_parts(day.year(), day.month(), day.day(), entry->_hour,
                                                               entry->_minute, 0, 0, engine::DateTimeKind::local);
        notification._repeat_interval = engine::TimeSpan::from_seconds(7.0 * 24 * 3600);
        _notification_service->send_notification(notification, main_channel_name);
    }
}

const std::string& NotificationsManager::get_random_message() const {
    return notification_messages[static_cast<size_t>(engine::random::range(0, messages_amount))];
}
