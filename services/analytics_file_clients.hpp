#pragma once
// The desktop analytics clients: each appends one JSON line per event to its own file, with the
// time, the event name and the parameters in order, each with its type:
//   {"time":"2025-03-14T09:00:00.000Z","name":"level_start","parameters":[{"name":"game_mode","type":"uint32","value":0},...]}
// The lines are appended on the worker thread, only to a regular file (or a new one); a file that
// cannot be written is logged once and that client writes nothing more for the session.
#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "services/analytics_clients.hpp"

class AnalyticsJsonLines {
public:
    struct Field {
        std::string name;
        const char* type;
        std::string value;  // a JSON number or literal
    };
    explicit AnalyticsJsonLines(std::filesystem::path file);
    void append(const std::string& name, const std::vector<Field>& fields);
    const std::filesystem::path& file() const { return _file; }

    static std::string line_text(const std::string& time, const std::string& name, const std::vector<Field>& fields);

private:
    std::filesystem::path _file;
    std::shared_ptr<std::atomic<bool>> _is_off = std::make_shared<std::atomic<bool>>(false);
};

class CustomEventFileClient final : public CustomEventClient {
public:
    static constexpr const char* file_name = "analytics_custom_events.jsonl";
    explicit CustomEventFileClient(std::filesystem::path file) : _lines(std::move(file)) {}
    void custom_event(const std::string& name, const std::vector<CustomEventParameter>& values) override;

private:
    AnalyticsJsonLines _lines;
};

class AppAnalyticsFileClient final : public AppAnalyticsClient {
public:
    static constexpr const char* file_name = "analytics_app_events.jsonl";
    explicit AppAnalyticsFileClient(std::filesystem::path file) : _lines(std::move(file)) {}
    void log_event(const std::string& name, const std::vector<AppAnalyticsParameter>& parameters) override;

private:
    AnalyticsJsonLines _lines;
};
