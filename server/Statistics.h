#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace server {

enum class StatisticPeriod { Daily, Monthly, AllTime };

inline constexpr const char* kDailyChallengeStatistic = "Challenge_DailyElo";
inline constexpr const char* kRedeemedStatistic = "Challenge_AllTimeElo";

// Every statistic a leaderboard may be read from.
const std::vector<std::string>& ReadableStatistics();
bool IsReadableStatistic(std::string_view name);
StatisticPeriod PeriodOf(std::string_view name);
std::int64_t CurrentVersion(std::string_view name, std::int64_t unixMillis);

// "ScoreAttack_<expansion>_AllTimeElo" gives "ScoreAttack_<expansion>_"; other names give "".
std::string ScoreAttackPrefix(std::string_view name);

// Reward points for a final place in a daily challenge (1-based rank).
std::int64_t RewardForRank(std::int64_t rank);

}  // namespace server
