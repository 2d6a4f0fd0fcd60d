/*
 * Converts between a tick count and calendar parts by way of a day number counted from 0001-01-01,
 * with days_from_civil and civil_from_days as the two directions. No calendar part is stored, so
 * year, month and day are worked out anew at each call. The time zone conversions go through whole
 * seconds and the C library, and put the fraction of a second back afterwards.
 */
#include "engine/date_time.hpp"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace engine {
namespace {

// Days from 0001-01-01 to the first of the given month (proleptic Gregorian).
int64_t days_from_civil(int y, int m, int d) {
    static constexpr int before[2][13] = {{0, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334},
                                          {0, 0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335}};
    // Days before each month, common years first and leap years second; entry 0 is a filler so
    // that m indexes directly.
    const int64_t yy = y - 1;
    // Whole years come first, with leap days by the 4, 100 and 400 rule: for 1970-01-01, yy is
    // 1969, giving 718685 + 492 - 19 + 4 = 719162 days.
    return yy * 365 + yy / 4 - yy / 100 + yy / 400 + before[DateTime::is_leap_year(y) ? 1 : 0][m] + (d - 1);
}

struct Civil { int year, month, day, yday; };

Civil civil_from_days(int64_t days) {
    int64_t n = days;
    const int64_t y400 = n / 146097; n -= y400 * 146097;
    // The last day of a 400-year cycle would count as a fifth century, and the last day of a leap
    // year as a fifth year below, hence the two caps at 3. Day 146096 gives 3, 24 and 3 with 365
    // days left over, which is 31 December 400.
    int64_t y100 = n / 36524; if (y100 == 4) y100 = 3; n -= y100 * 36524;
    const int64_t y4 = n / 1461; n -= y4 * 1461;
    int64_t y1 = n / 365; if (y1 == 4) y1 = 3; n -= y1 * 365;
    const int year = static_cast<int>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
    const int yday = static_cast<int>(n);
    int month = 1;
    int rest = yday;
    while (rest >= DateTime::days_in_month(year, month)) { rest -= DateTime::days_in_month(year, month); ++month; }
    return {year, month, rest + 1, yday + 1};
}

// Plain division rounds towards zero; this rounds down, so one tick before 1970 is second -1
// rather than 0, and the remaining ticks still count forwards.
int64_t floor_div(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

bool DateTime::is_leap_year(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DateTime::days_in_month(int year, int month) {
    static constexpr int days[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && is_leap_year(year)) return 29;
    return days[std::clamp(month, 1, 12)];
}

DateTime DateTime::from_parts(int year, int month, int day, int hour, int minute, int second, int millisecond,
                              DateTimeKind kind) {
    year = std::clamp(year, 1, 9999);
    month = std::clamp(month, 1, 12);
    // Comes after year and month, whose clamped values set the limit: 31 February 2023 becomes the
    // 28th.
    day = std::clamp(day, 1, days_in_month(year, month));
    hour = std::clamp(hour, 0, 23);
    minute = std::clamp(minute, 0, 59);
    second = std::clamp(second, 0, 59);
    millisecond = std::clamp(millisecond, 0, 999);
    const int64_t ticks = days_from_civil(year, month, day) * TimeSpan::ticks_per_day + hour * TimeSpan::ticks_per_hour +
                          minute * TimeSpan::ticks_per_minute + second * TimeSpan::ticks_per_second +
                          millisecond * TimeSpan::ticks_per_millisecond;
    return {static_cast<uint64_t>(ticks), kind};
}

DateTime DateTime::from_unix_seconds(int64_t seconds, int64_t extra_ticks) {
    const int64_t t = static_cast<int64_t>(unix_epoch_ticks) + seconds * TimeSpan::ticks_per_second + extra_ticks;
    return {static_cast<uint64_t>(std::clamp<int64_t>(t, 0, static_cast<int64_t>(max_ticks))), DateTimeKind::utc};
}

int DateTime::year() const { return civil_from_days(static_cast<int64_t>(_ticks / TimeSpan::ticks_per_day)).year; }
int DateTime::month() const { return civil_from_days(static_cast<int64_t>(_ticks / TimeSpan::ticks_per_day)).month; }
int DateTime::day() const { return civil_from_days(static_cast<int64_t>(_ticks / TimeSpan::ticks_per_day)).day; }
int DateTime::day_of_year() const { return civil_from_days(static_cast<int64_t>(_ticks / TimeSpan::ticks_per_day)).yday; }

int64_t DateTime::unix_seconds() const {
    return floor_div(static_cast<int64_t>(_ticks) - static_cast<int64_t>(unix_epoch_ticks), TimeSpan::ticks_per_second);
}

DateTime DateTime::add(TimeSpan span) const {
    const int64_t t = static_cast<int64_t>(_ticks) + span.ticks;
    return {static_cast<uint64_t>(std::clamp<int64_t>(t, 0, static_cast<int64_t>(max_ticks))), _kind};
}

DateTime DateTime::to_universal_time() const {
    if (_kind == DateTimeKind::utc) return *this;
    // Local wall time -> UTC through mktime, which applies TZ and its daylight-saving rules.
    const int64_t secs = unix_seconds();
    std::tm parts{};
    // std::tm holds no fraction of a second, so it is cut here and added again to the result.
    const DateTime whole{_ticks - sub_second_ticks(), _kind};
    parts.tm_year = whole.year() - 1900;
    parts.tm_mon = whole.month() - 1;
    parts.tm_mday = whole.day();
    parts.tm_hour = whole.hour();
    parts.tm_min = whole.minute();
    parts.tm_sec = whole.second();
    // A negative flag leaves it to mktime to find out whether daylight saving applies.
    parts.tm_isdst = -1;
    const std::time_t utc = std::mktime(&parts);
    if (utc == static_cast<std::time_t>(-1) && secs != -1) return {_ticks, DateTimeKind::utc};
    return from_unix_seconds(static_cast<int64_t>(utc), static_cast<int64_t>(sub_second_ticks()));
}

DateTime DateTime::to_local_time() const {
    if (_kind == DateTimeKind::local) return *this;
    const std::time_t secs = static_cast<std::time_t>(unix_seconds());
    std::tm parts{};
    // When the C library cannot convert the value, the ticks stay and only the kind changes.
    if (localtime_r(&secs, &parts) == nullptr) return {_ticks, DateTimeKind::local};
    DateTime local = from_parts(parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min,
                                parts.tm_sec, 0, DateTimeKind::local);
    // Added as ticks, since from_parts takes nothing finer than a millisecond.
    return {local._ticks + sub_second_ticks(), DateTimeKind::local};
}

std::string DateTime::to_string() const {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d.%03d", year(), month(), day(), hour(),
                  minute(), second(), millisecond());
    return buffer;
}

}  // namespace engine
