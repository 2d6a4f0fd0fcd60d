/*
 * Turns each event into one line of JSON and hands it to the worker pool for appending. Both
 * clients convert their own value types to name, type and value texts, then share the same line
 * builder and append path. A flag shared with the queued jobs stops further writing after the
 * first failure.
 */
#include "services/analytics_file_clients.hpp"

#include <charconv>
#include <cmath>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/clock.hpp"
#include "engine/file_read.hpp"
#include "engine/log.hpp"
#include "engine/worker_pool.hpp"

namespace {

// Adds the quotation marks and escapes what JSON requires. The text must be valid UTF-8, because
// dump throws on anything else.
std::string quoted(const std::string& text) { return nlohmann::json(text).dump(); }

// The shortest text that reads back as the same value.
template <typename F>
std::string number_text(F value) {
    // JSON has no notation for infinity or NaN, so these become null and the line stays parseable.
    if (!std::isfinite(value)) return "null";
    char buffer[64];
    // Working on F itself keeps a float short: 0.1f gives 0.1, not the longer digits of its double
    // value. The shortest form of a float or double fits well within 64 characters.
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, end);
}

std::string utc_time_text() {
    std::string text = engine::clock().utc_now().to_string();  // "2025-03-14 09:00:00.000"
    // Index 10 is the space between date and time, so the example becomes
    // 2025-03-14T09:00:00.000Z.
    if (text.size() > 10) text[10] = 'T';
    return text + "Z";
}

}  // namespace

AnalyticsJsonLines::AnalyticsJsonLines(std::filesystem::path file) : _file(std::move(file)) {}

// Names are escaped here, but type and value go in as they are, so a value must already be valid
// JSON. No fields gives an empty list.
std::string AnalyticsJsonLines::line_text(const std::string& time, const std::string& name, const std::vector<Field>& fields) {
    std::string line = "{\"time\":" + quoted(time) + ",\"name\":" + quoted(name) + ",\"parameters\":[";
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) line += ',';
        line += "{\"name\":" + quoted(fields[i].name) + ",\"type\":\"" + fields[i].type + "\",\"value\":" + fields[i].value + "}";
    }
    return line + "]}\n";
}

void AnalyticsJsonLines::append(const std::string& name, const std::vector<Field>& fields) {
    if (_is_off->load(std::memory_order_relaxed)) return;
    // The line is built on the calling thread, so its time is that of the event and not of the
    // write. The job holds copies of the path and the shared flag, so it does not need this object
    // to be alive.
    engine::workers().run([file = _file, line = line_text(utc_time_text(), name, fields), is_off = _is_off] {
        // Jobs queued before a failure still run, so the flag is checked again here.
        if (is_off->load(std::memory_order_relaxed)) return;
        const std::string problem = engine::append_to_regular_file(file, line);
        // exchange returns the previous value, so only the job that first sets the flag logs the
        // warning.
        if (problem.empty() || is_off->exchange(true)) return;
        engine::log::warning("AnalyticsManager, could not write the events file " + file.string() + ", " + problem +
                             "; its events are dropped for this session.");
    });
}

void CustomEventFileClient::custom_event(const std::string& name, const std::vector<CustomEventParameter>& values) {
    std::vector<AnalyticsJsonLines::Field> fields;
    for (const CustomEventParameter& p : values) {
        std::visit(
            [&](auto v) {
                using V = decltype(v);
                if constexpr (std::is_same_v<V, bool>) fields.push_back({p.name, "bool", v ? "true" : "false"});
                else if constexpr (std::is_same_v<V, float>) fields.push_back({p.name, "float", number_text(v)});
                else if constexpr (std::is_same_v<V, uint32_t>) fields.push_back({p.name, "uint32", std::to_string(v)});
                else fields.push_back({p.name, "int32", std::to_string(v)});
            },
            p.value);
    }
    _lines.append(name, fields);
}

void AppAnalyticsFileClient::log_event(const std::string& name, const std::vector<AppAnalyticsParameter>& parameters) {
    std::vector<AnalyticsJsonLines::Field> fields;
    for (const AppAnalyticsParameter& p : parameters) {
        if (const auto* i = std::get_if<int64_t>(&p.value)) fields.push_back({p.name, "int64", std::to_string(*i)});
        else fields.push_back({p.name, "double", number_text(std::get<double>(p.value))});
    }
    _lines.append(name, fields);
}
