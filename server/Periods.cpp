/*
 * Turns Unix milliseconds into UTC calendar values, each by way of DayOf, so the version numbers
 * and the text agree on where a day begins.
 */
#include "server/Periods.h"

#include <chrono>
#include <cstdio>

namespace server {
namespace {

using namespace std::chrono;

sys_days DayOf(std::int64_t unixMillis) {
    // floor rounds toward the past: -1 ms falls on 1969-12-31, where plain truncation would give
    // 1970-01-01.
    return floor<days>(sys_time<milliseconds>(milliseconds(unixMillis)));
}

}  // namespace

std::int64_t DayVersion(std::int64_t unixMillis) {
    auto day = DayOf(unixMillis).time_since_epoch().count();
    return day < 0 ? 0 : day;
}

std::int64_t MonthVersion(std::int64_t unixMillis) {
    year_month_day ymd{DayOf(unixMillis)};
    // March 2024 gives (2024 - 1970) * 12 + 3 - 1 = 650.
    std::int64_t months =
        (static_cast<int>(ymd.year()) - 1970) * 12 + static_cast<int>(static_cast<unsigned>(ymd.month())) - 1;
    return months < 0 ? 0 : months;
}

std::string IsoUtcText(std::int64_t unixMillis) {
    sys_days day = DayOf(unixMillis);
    year_month_day ymd{day};
    // Stays within 0 to 86399999 even before 1970, because the day was rounded down.
    std::int64_t inDay = unixMillis - duration_cast<milliseconds>(day.time_since_epoch()).count();
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<int>(inDay / 3600000), static_cast<int>(inDay / 60000 % 60),
                  static_cast<int>(inDay / 1000 % 60), static_cast<int>(inDay % 1000));
    return text;
}

}  // namespace server
