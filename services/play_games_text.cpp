/*
 * Builds the text of log lines from saved-game values; the functions return new strings and change
 * nothing.
 */
#include "services/play_games_text.hpp"

#include <cstdio>
#include <cstdlib>

std::string saved_game_text(const SavedGame& game) { return game ? game->filename : std::string("null"); }

std::string time_span_text(engine::TimeSpan span) {
    std::string text = span.ticks < 0 ? "-" : "";
    // The sign is already in the text, so the fields are worked out from the magnitude; otherwise
    // each one would carry its own minus.
    const uint64_t ticks = static_cast<uint64_t>(std::llabs(span.ticks));
    const uint64_t days = ticks / engine::TimeSpan::ticks_per_day;
    // Hours, minutes and seconds are whole counts reduced by the next larger unit. For 90061
    // seconds: 1 day, 25 % 24 = 1 hour, 1501 % 60 = 1 minute, 90061 % 60 = 1 second, written
    // "1.01:01:01".
    const uint64_t hours = ticks / engine::TimeSpan::ticks_per_hour % 24;
    const uint64_t minutes = ticks / engine::TimeSpan::ticks_per_minute % 60;
    const uint64_t seconds = ticks / engine::TimeSpan::ticks_per_second % 60;
    const uint64_t fraction = ticks % engine::TimeSpan::ticks_per_second;
    char buffer[64];
    if (days > 0) text += std::to_string(days) + ".";
    std::snprintf(buffer, sizeof buffer, "%02llu:%02llu:%02llu", static_cast<unsigned long long>(hours),
                  static_cast<unsigned long long>(minutes), static_cast<unsigned long long>(seconds));
    text += buffer;
    if (fraction > 0) {
        // The leading zeros keep the fraction's place: 5000 ticks become ".0005000", not ".5000".
        std::snprintf(buffer, sizeof buffer, ".%07llu", static_cast<unsigned long long>(fraction));
        text += buffer;
    }
    return text;
}

std::string general_date_time_text(engine::DateTime time) {
    const std::string text = time.to_string();  // "2025-03-14 09:00:00.000"
    // Ten characters of date, one space and eight of time make 19, which drops the ".000".
    return text.substr(0, 19);
}
