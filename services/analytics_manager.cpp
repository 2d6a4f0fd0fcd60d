/*
 * Builds each game event once and hands it to whichever of the two clients are set. The event
 * methods list their parameters in order and call send, which copies them into the form each
 * client takes. Hint and restart read the level's figures through a callback at the moment of the
 * call, while level start and end get theirs from the caller.
 */
#include "services/analytics_manager.hpp"

#include <type_traits>

namespace {

// Integers widen to 64 bits keeping their sign (unsigned ones zero-extended), booleans become 0 or
// 1, floats doubles.
AppAnalyticsValue app_value(const CustomEventValue& value) {
    // The lambda's written return type is needed because a visitor must return one type for every
    // alternative. An unsigned 4294967295 stays 4294967295, a signed -1 stays -1.
    return std::visit(
        [](auto v) -> AppAnalyticsValue {
            using V = decltype(v);
            if constexpr (std::is_same_v<V, float>) return static_cast<double>(v);
            else return static_cast<int64_t>(v);
        },
        value);
}

// Dividing as float keeps the fraction: 1500 gives 1.5.
float seconds_of(uint32_t milliseconds) { return static_cast<float>(milliseconds) / 1000.0f; }

}  // namespace

void AnalyticsManager::send(const std::string& name, std::initializer_list<Parameter> parameters) {
    // The game never looks at what a client does: a client that fails costs only its event.
    if (_custom_event_client) {
        std::vector<CustomEventParameter> values;
        for (const Parameter& p : parameters) values.push_back({p.name, p.value});
        try {
            _custom_event_client->custom_event(name, values);
        } catch (...) {
        }
    }
    // This client has its own try block, so an exception from the first one does not keep the
    // event from the second.
    if (_app_analytics_client) {
        std::vector<AppAnalyticsParameter> values;
        for (const Parameter& p : parameters) values.push_back({p.name, app_value(p.value)});
        try {
            _app_analytics_client->log_event(name, values);
        } catch (...) {
        }
    }
}

CurrentLevelData AnalyticsManager::current_level_data() const {
    // Calling an empty std::function would throw, so without a callback the event goes out with a
    // default-constructed snapshot.
    return callback_get_current_level_data ? callback_get_current_level_data() : CurrentLevelData{};
}

void AnalyticsManager::event_level_start(GameMode game_mode, int level_id) {
    send("level_start", {{"game_mode", static_cast<uint32_t>(game_mode)}, {"level_number", static_cast<int32_t>(level_id)}});
}

void AnalyticsManager::event_level_end(GameMode game_mode, int level_id, bool is_successful, float time_played_seconds,
                                       uint32_t touches, uint32_t hints) {
    send("level_end", {{"game_mode", static_cast<uint32_t>(game_mode)},
                       {"level_number", static_cast<int32_t>(level_id)},
                       {"is_successful", is_successful},
                       {"time_played", time_played_seconds},
                       {"touches", touches},
                       {"hints_used", hints}});
}

void AnalyticsManager::event_window_opened(UIWindowName window) {
    send("window_opened", {{"window_id", static_cast<int32_t>(window)}});
}

void AnalyticsManager::event_configuration(EventConfiguration code, int32_t arg) {
    // A negative arg wraps to unsigned: -1 reaches the custom-event client as 4294967295, and the
    // app-analytics client gets that same positive number.
    send("configuration", {{"event_configuration", static_cast<uint32_t>(code)}, {"arg", static_cast<uint32_t>(arg)}});
}

void AnalyticsManager::event_hint(EventHint code) {
    const CurrentLevelData level = current_level_data();
    // The mode goes out as int32 here and in restart, but as uint32 in level_start and level_end.
    // The file client writes the type's name into its line, so changing a cast changes the output.
    send("hint", {{"event_hint", static_cast<uint32_t>(code)},
                  {"game_mode", static_cast<int32_t>(level._game_mode)},
                  {"level_number", static_cast<int32_t>(level._level_id)},
                  {"time_played_in_seconds", seconds_of(level._play_time_in_milliseconds)},
                  {"touches", level._touches_amount}});
}

void AnalyticsManager::event_restart() {
    const CurrentLevelData level = current_level_data();
    send("restart", {{"game_mode", static_cast<int32_t>(level._game_mode)},
                     {"level_number", static_cast<int32_t>(level._level_id)},
                     {"time_played_in_seconds", seconds_of(level._play_time_in_milliseconds)},
                     {"touches", level._touches_amount}});
}
