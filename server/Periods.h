#pragma once

#include <cstdint>
#include <string>

namespace server {

// Statistic versions follow UTC calendar periods: a daily version is the day number since
// 1970-01-01, a monthly version the month number since January 1970; all-time statistics stay at 0.
std::int64_t DayVersion(std::int64_t unixMillis);
std::int64_t MonthVersion(std::int64_t unixMillis);

// "2024-03-01T12:34:56.789Z"
std::string IsoUtcText(std::int64_t unixMillis);

}  // namespace server
