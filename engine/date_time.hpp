#pragma once
// Calendar date-time with 100 ns ticks counted from 0001-01-01 00:00:00, plus a kind that says
// whether the value is local time, UTC or unspecified. The saved data stores exactly these values.
#include <cstdint>
#include <string>

namespace engine {

enum class DateTimeKind : uint8_t { unspecified = 0, utc = 1, local = 2 };

struct TimeSpan {
    static constexpr int64_t ticks_per_millisecond = 10'000;
    static constexpr int64_t ticks_per_second = 10'000'000;
    static constexpr int64_t ticks_per_minute = 60 * ticks_per_second;
    static constexpr int64_t ticks_per_hour = 60 * ticks_per_minute;
    static constexpr int64_t ticks_per_day = 24 * ticks_per_hour;

    int64_t ticks = 0;

    static constexpr TimeSpan from_seconds(double s) { return {static_cast<int64_t>(s * ticks_per_second)}; }
    static constexpr TimeSpan from_milliseconds(double ms) { return {static_cast<int64_t>(ms * ticks_per_millisecond)}; }
    constexpr double total_seconds() const { return static_cast<double>(ticks) / ticks_per_second; }
    constexpr double total_milliseconds() const { return static_cast<double>(ticks) / ticks_per_millisecond; }
    constexpr double total_days() const { return static_cast<double>(ticks) / ticks_per_day; }
    constexpr TimeSpan operator+(TimeSpan o) const { return {ticks + o.ticks}; }
    constexpr TimeSpan operator-(TimeSpan o) const { return {ticks - o.ticks}; }
    constexpr TimeSpan operator-() const { return {-ticks}; }
    constexpr auto operator<=>(const TimeSpan&) const = default;
};

class DateTime {
public:
    static constexpr uint64_t max_ticks = 3'155'378'975'999'999'999ULL;  // 9999-12-31 23:59:59.9999999
    static constexpr uint64_t unix_epoch_ticks = 621'355'968'000'000'000ULL;

    constexpr DateTime() = default;
    constexpr DateTime(uint64_t ticks, DateTimeKind kind) : _ticks(ticks), _kind(kind) {}
    // Year 1..9999, month 1..12, day 1..days_in_month; out-of-range parts are clamped into range.
    static DateTime from_parts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                               int millisecond = 0, DateTimeKind kind = DateTimeKind::unspecified);
    static DateTime from_unix_seconds(int64_t seconds, int64_t extra_ticks = 0);  // a UTC value

    constexpr uint64_t ticks() const { return _ticks; }
    constexpr DateTimeKind kind() const { return _kind; }
    int year() const;
    int month() const;
    int day() const;
    int hour() const { return static_cast<int>((_ticks / TimeSpan::ticks_per_hour) % 24); }
    int minute() const { return static_cast<int>((_ticks / TimeSpan::ticks_per_minute) % 60); }
    int second() const { return static_cast<int>((_ticks / TimeSpan::ticks_per_second) % 60); }
    int millisecond() const { return static_cast<int>((_ticks / TimeSpan::ticks_per_millisecond) % 1000); }
    // 0 = Sunday .. 6 = Saturday.
    int day_of_week() const { return static_cast<int>((_ticks / TimeSpan::ticks_per_day + 1) % 7); }
    int day_of_year() const;
    DateTime date() const { return {_ticks - _ticks % TimeSpan::ticks_per_day, _kind}; }
    TimeSpan time_of_day() const { return {static_cast<int64_t>(_ticks % TimeSpan::ticks_per_day)}; }

    // Seconds since 1970-01-01 of the tick value as it stands (no kind conversion), floor division.
    int64_t unix_seconds() const;
    uint64_t sub_second_ticks() const { return _ticks % TimeSpan::ticks_per_second; }

    // Conversions through the C library's time zone (honours TZ). An unspecified value is taken as
    // local by to_universal_time and as UTC by to_local_time.
    DateTime to_universal_time() const;
    DateTime to_local_time() const;
    DateTime with_kind(DateTimeKind kind) const { return {_ticks, kind}; }

    DateTime add(TimeSpan span) const;  // clamps to [0, max_ticks]
    DateTime add_days(double days) const { return add(TimeSpan{static_cast<int64_t>(days * TimeSpan::ticks_per_day)}); }
    TimeSpan operator-(const DateTime& o) const {
        return {static_cast<int64_t>(_ticks) - static_cast<int64_t>(o._ticks)};
    }
    // Comparisons look at ticks only, whatever the kinds.
    bool operator==(const DateTime& o) const { return _ticks == o._ticks; }
    auto operator<=>(const DateTime& o) const { return _ticks <=> o._ticks; }

    static int days_in_month(int year, int month);
    static bool is_leap_year(int year);

    // "2024-01-01 00:00:00.000" (no zone suffix); for logs and file names.
    std::string to_string() const;

private:
    uint64_t _ticks = 0;
    DateTimeKind _kind = DateTimeKind::unspecified;
};

}  // namespace engine
