/*
 * Keeps the channels and scheduled notifications in two vectors and mirrors them to a JSON file.
 * The constructor fills the vectors through load; later changes edit them first and then call
 * write, which turns the full state into text on the calling thread and leaves the disk work to a
 * worker job. Jobs and service share only _pending, under its mutex, and the generation number
 * there lets outdated jobs drop out. occurrences_between works on the vectors alone and expands
 * repeats on demand.
 */
#include "services/file_notification_service.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/file_read.hpp"
#include "engine/log.hpp"
#include "engine/worker_pool.hpp"
#include "save/file_replace.hpp"

namespace {

using nlohmann::json;

// The keys here and in to_json_scheduled must match those load asks for with at(), which throws on
// a missing key and so discards the entire file.
json to_json_channel(const NotificationChannel& c) {
    return {{"id", c._id}, {"name", c._name}, {"description", c._description}, {"importance", c._importance}};
}

json to_json_scheduled(const FileNotificationService::Scheduled& s) {
    const NotificationRecord& n = s._notification;
    return {{"channel", s._channel_id},
            {"title", n._title},
            {"text", n._text},
            {"small_icon", n._small_icon},
            {"large_icon", n._large_icon},
            {"fire_time", n._fire_time.to_string()},
            {"fire_time_ticks", n._fire_time.ticks()},
            {"repeat_interval_seconds", n._repeat_interval.total_seconds()}};
}

}  // namespace

FileNotificationService::FileNotificationService(std::filesystem::path path) : _path(std::move(path)) { load(); }

void FileNotificationService::register_notification_channel(const NotificationChannel& channel) {
    auto same = [&](const NotificationChannel& c) { return c._id == channel._id; };
    // A channel with a known id is replaced in place, so registering the same channels again does
    // not grow the list.
    if (auto found = std::find_if(_channels.begin(), _channels.end(), same); found != _channels.end())
        *found = channel;
    else
        _channels.push_back(channel);
    write();
}

void FileNotificationService::cancel_all_notifications() {
    // The channels stay registered. Occurrence values handed out earlier point into this vector,
    // so they dangle from here on, as they also may after send_notification grows it.
    _scheduled.clear();
    write();
}

void FileNotificationService::send_notification(const NotificationRecord& notification, const std::string& channel_id) {
    _scheduled.push_back({notification, channel_id});
    write();
}

std::vector<FileNotificationService::Occurrence> FileNotificationService::occurrences_between(engine::DateTime from,
                                                                                          engine::DateTime to) const {
    std::vector<Occurrence> out;
    for (const Scheduled& s : _scheduled) {
        engine::DateTime time = s._notification._fire_time;
        const engine::TimeSpan step = s._notification._repeat_interval;
        // Jumps over whole steps instead of walking from the first firing. With a 24 h step and
        // from 50 h after the first firing, skipped is 2 and time lands at 48 h; the loop drops
        // that one as too early and goes on to 72 h.
        if (step.ticks > 0 && time < from) {
            const int64_t skipped = (from - time).ticks / step.ticks;
            time = time.add(engine::TimeSpan{skipped * step.ticks});
        }
        for (; time < to; time = time.add(step)) {
            if (time >= from) out.push_back({time, &s});
            // A one-off has no positive step; without this break time would not advance and the
            // loop would not end.
            if (step.ticks <= 0) break;
        }
    }
    std::stable_sort(out.begin(), out.end(), [](const Occurrence& a, const Occurrence& b) { return a._time < b._time; });
    return out;
}

void FileNotificationService::load() {
    const engine::FileRead read = engine::read_regular_file(_path, schedule_size_limit);
    if (read.outcome == engine::FileRead::Outcome::missing) return;
    if (!read.is_read()) {
        // Something that is not our file stands there: leave it alone and keep the schedule in memory.
        _is_file_off = true;
        engine::log::warning("FileNotificationService, the schedule " + _path.string() + " cannot be used, " +
                             read.problem + "; reminders are not kept in a file for this session.");
        return;
    }
    try {
        const json root = json::parse(read.bytes);
        // Filled apart and moved over only after everything has parsed, so an error halfway leaves
        // no partial schedule. Writing stays on after such an error, and the next change replaces
        // the damaged file.
        std::vector<NotificationChannel> channels;
        std::vector<Scheduled> scheduled;
        for (const json& c : root.at("channels"))
            channels.push_back({c.at("id").get<std::string>(), c.at("name").get<std::string>(),
                                c.at("description").get<std::string>(), c.at("importance").get<int32_t>()});
        for (const json& s : root.at("notifications")) {
            NotificationRecord n;
            n._title = s.at("title").get<std::string>();
            n._text = s.at("text").get<std::string>();
            n._small_icon = s.at("small_icon").get<std::string>();
            n._large_icon = s.at("large_icon").get<std::string>();
            n._fire_time = engine::DateTime(s.at("fire_time_ticks").get<uint64_t>(), engine::DateTimeKind::local);
            n._repeat_interval = engine::TimeSpan::from_seconds(s.at("repeat_interval_seconds").get<double>());
            scheduled.push_back({n, s.at("channel").get<std::string>()});
        }
        _channels = std::move(channels);
        _scheduled = std::move(scheduled);
    } catch (const std::exception& ex) {
        engine::log::warning("FileNotificationService, could not read the schedule " + _path.string() +
                             ", starting empty, ex: " + ex.what());
    }
}

void FileNotificationService::write() const {
    if (_is_file_off) return;
    json root{{"channels", json::array()}, {"notifications", json::array()}};
    for (const NotificationChannel& c : _channels) root["channels"].push_back(to_json_channel(c));
    for (const Scheduled& s : _scheduled) root["notifications"].push_back(to_json_scheduled(s));
    uint64_t generation = 0;
    {
        std::lock_guard lock(_pending->mutex);
        _pending->text = root.dump(2) + "\n";
        generation = ++_pending->generation;
    }
    // The file is written on the file worker; a rescheduling is a burst of changes, and only the
    // newest state queued is written.
    engine::workers().run([pending = _pending, path = _path, generation] {
        std::string text;
        {
            std::lock_guard lock(pending->mutex);
            // Three quick changes get generations 1, 2 and 3; if the jobs run after the third,
            // jobs 1 and 2 see 3 and return, and job 3 writes.
            if (pending->generation != generation) return;
            // Copied so that the lock is not held during the slow disk work, which would stall the
            // next write().
            text = pending->text;
        }
        try {
            std::filesystem::create_directories(path.parent_path());
            save::write_file_replacing(path.string(), {reinterpret_cast<const uint8_t*>(text.data()), text.size()});
        } catch (const std::exception& ex) {
            engine::log::error("FileNotificationService, could not write the schedule " + path.string() + ", ex: " +
                               ex.what());
        }
    });
}
