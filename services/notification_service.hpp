#pragma once
// The operating system's local notifications, as the reminders use them: one channel, scheduled
// notifications that repeat at an interval from their first fire time, and cancelling them all.
#include <string>

#include "engine/date_time.hpp"

struct NotificationChannel {
    std::string _id;
    std::string _name;
    std::string _description;
    int32_t _importance = 0;
};

struct NotificationRecord {
    std::string _title;
    std::string _text;
    std::string _small_icon;
    std::string _large_icon;
    engine::DateTime _fire_time;           // local time
    engine::TimeSpan _repeat_interval{0};  // 0: fires once
};

class NotificationService {
public:
    virtual ~NotificationService() = default;
    virtual void register_notification_channel(const NotificationChannel& channel) = 0;
    virtual void cancel_all_notifications() = 0;
    virtual void send_notification(const NotificationRecord& notification, const std::string& channel_id) = 0;
};
