#pragma once
// The desktop's notification service: it shows nothing, it keeps the registered channels and the
// scheduled notifications in a file in the data folder, rewritten whole after every change (on the
// file worker, through a temporary file and a rename), so the schedule outlasts the game as the
// phone's would.
#include <filesystem>
#include <memory>
#include <mutex>
#include <vector>

#include "services/notification_service.hpp"

class FileNotificationService : public NotificationService {
public:
    struct Scheduled {
        NotificationRecord _notification;
        std::string _channel_id;
    };
    struct Occurrence {
        engine::DateTime _time;
        const Scheduled* _scheduled = nullptr;
    };

    // A schedule far larger than any the game writes is taken as damaged.
    static constexpr size_t schedule_size_limit = 1024 * 1024;
    // Reads the schedule a previous run left; a damaged file is logged and the schedule starts empty.
    // Anything but a regular file in its place is logged and left alone: the schedule is then kept
    // in memory only.
    explicit FileNotificationService(std::filesystem::path path);

    void register_notification_channel(const NotificationChannel& channel) override;
    void cancel_all_notifications() override;
    void send_notification(const NotificationRecord& notification, const std::string& channel_id) override;

    const std::vector<NotificationChannel>& channels() const { return _channels; }
    const std::vector<Scheduled>& scheduled() const { return _scheduled; }
    // Every firing in [from, to), repeats included, earliest first.
    std::vector<Occurrence> occurrences_between(engine::DateTime from, engine::DateTime to) const;
    const std::filesystem::path& path() const { return _path; }

private:
    void load();
    void write() const;

    std::filesystem::path _path;
    bool _is_file_off = false;
    std::vector<NotificationChannel> _channels;
    std::vector<Scheduled> _scheduled;
    struct PendingWrite {
        std::mutex mutex;
        std::string text;
        uint64_t generation = 0;
    };
    std::shared_ptr<PendingWrite> _pending = std::make_shared<PendingWrite>();
};
