/*
 * Defines which statistics exist, how their names map to periods and versions, and what a daily
 * rank earns. The name's ending decides the period, and the period decides the version under which
 * entries are stored and read.
 */
#include "server/Statistics.h"

#include "server/Periods.h"

#include <algorithm>

namespace server {

// Built once on first use, giving 4 x 3 score attack names plus the two challenge names; the
// returned reference stays valid.
const std::vector<std::string>& ReadableStatistics() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const char* word : {"Base", "Classic", "Wood", "Desert"})
            for (const char* period : {"_DailyElo", "_MonthlyElo", "_AllTimeElo"})
                list.push_back(std::string("ScoreAttack_") + word + period);
        list.emplace_back(kDailyChallengeStatistic);
        list.emplace_back(kRedeemedStatistic);
        return list;
    }();
    return names;
}

bool IsReadableStatistic(std::string_view name) {
    const auto& names = ReadableStatistics();
    return std::find(names.begin(), names.end(), name) != names.end();
}

StatisticPeriod PeriodOf(std::string_view name) {
    if (name.ends_with("_DailyElo")) return StatisticPeriod::Daily;
    if (name.ends_with("_MonthlyElo")) return StatisticPeriod::Monthly;
    // Any other ending lands here, so callers check names first.
    return StatisticPeriod::AllTime;
}

std::int64_t CurrentVersion(std::string_view name, std::int64_t unixMillis) {
    switch (PeriodOf(name)) {
        case StatisticPeriod::Daily: return DayVersion(unixMillis);
        case StatisticPeriod::Monthly: return MonthVersion(unixMillis);
        case StatisticPeriod::AllTime: return 0;
    }
    return 0;
}

std::string ScoreAttackPrefix(std::string_view name) {
    constexpr std::string_view suffix = "_AllTimeElo";
    if (!name.starts_with("ScoreAttack_") || !name.ends_with(suffix) || !IsReadableStatistic(name)) return "";
    // The + 1 keeps the underscore: "ScoreAttack_Wood_AllTimeElo" gives "ScoreAttack_Wood_", ready
    // for "DailyElo".
    return std::string(name.substr(0, name.size() - suffix.size() + 1));
}

std::int64_t RewardForRank(std::int64_t rank) {
    struct Step {
        std::int64_t upTo;
        std::int64_t points;
    };
    // Must stay in ascending order, as the first matching step wins: rank 7 passes 5, meets 10 and
    // earns 400.
    static constexpr Step table[] = {{1, 1000},  {2, 800},   {3, 650},   {4, 500},   {5, 450},
                                     {10, 400},  {20, 350},  {50, 300},  {100, 250}, {200, 200},
                                     {300, 150}, {400, 100}, {500, 75},  {600, 50}};
    if (rank < 1) return 0;
    for (const auto& step : table)
        if (rank <= step.upTo) return step.points;
    // Ranks from 601 on still earn this.
    return 25;
}

}  // namespace server
