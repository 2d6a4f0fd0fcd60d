#pragma once
// Weekly reminders: turns the player's reminder week into local notifications, one weekly-repeating
// notification per weekday that is on, each with a text drawn from a fixed list. It keeps nothing
// but the channel identifier: every scheduling starts by cancelling all.
#include <array>
#include <memory>
#include <string>

#include "engine/component.hpp"
#include "save/persistent_data_records.hpp"
#include "services/notification_service.hpp"

class NotificationsManager : public engine::Component {
public:
    using NotificationWeek = PersistentDataRecords::NotificationWeek;
    static constexpr int messages_amount = 59;

    NotificationsManager();

    std::string _app_name_lowercase_underscores;  // scene
    std::string _app_name_uppercase_spaces;       // scene
    std::string main_channel_name;
    const std::array<std::string, messages_amount> notification_messages;
    // The operating system's notifications (the desktop stand-in or a test's); none schedules nothing.
    std::shared_ptr<NotificationService> _notification_service;

    void init(const NotificationWeek& week);
    // Cancels every reminder and schedules the week again. Never throws: a day whose time is out of
    // range is skipped with a warning, a missing day counts as off.
    void update_notifications(const NotificationWeek& week);

private:
    const std::string& get_random_message() const;
};
