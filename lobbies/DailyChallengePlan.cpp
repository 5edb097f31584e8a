/*
 * Turns backend values into what the daily pages show: the server's date into a countdown, a day
 * index into a level path, a placing into achievements, and redeemed points into recap texts. The
 * functions keep no state and report unusable input through empty results. ParseServerTime comes
 * first for the countdown, as CountdownAfter works from the time it returns.
 */
#include "lobbies/DailyChallengePlan.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "app/online/DailyRewardPoints.h"
#include "rules/assets/RulesConfigFromAsset.h"

namespace DailyChallengePlan {

using ZEV::Rules::Expansion;

std::optional<ServerTime> ParseServerTime(const std::string& text) {
    int year = 0, month = 0, dayOfMonth = 0, hour = 0, minute = 0, second = 0;
    char tail = 0;
    // Six numbers are required; a seventh match, such as a trailing Z, is accepted and ignored.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &year, &month, &dayOfMonth, &hour, &minute,
                    &second, &tail) < 6)
        return std::nullopt;
    using namespace std::chrono;
    const year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                              std::chrono::day(static_cast<unsigned>(dayOfMonth))};
    // Rejects dates that fit the pattern but not the calendar, such as 30 February.
    if (!date.ok() || hour > 23 || minute > 59 || second > 59 || hour < 0 || minute < 0 || second < 0)
        return std::nullopt;
    // The day is counted from 1970-01-01, so 1970-01-02T00:00:05 gives day 1 and five seconds.
    // Neighbouring days differ by one, which the lobby relies on.
    return ServerTime{sys_days(date).time_since_epoch().count(), hour, minute, second};
}

// A full day is left at 00:00:00 and one second at 23:59:59.
int32_t RemainingSeconds(int32_t hour, int32_t minute, int32_t second) {
    return kSecondsPerDay - (3600 * hour + 60 * minute + second);
}

// Hours are not padded: 3661 seconds read 1:01:01 after the prefix.
std::string Countdown(int32_t remainingSeconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d:%02d", remainingSeconds / 3600, (remainingSeconds / 60) % 60,
                  remainingSeconds % 60);
    return kCountdownPrefix + std::string(text);
}

std::optional<std::string> CountdownAfter(const ServerTime& start, int64_t elapsed) {
    const int64_t left = RemainingSeconds(start.hour, start.minute, start.second) - elapsed;
    // Zero already counts as the end of the day, so a countdown of 0:00:00 is not produced.
    if (left <= 0) return std::nullopt;
    return Countdown(static_cast<int32_t>(left));
}

std::string LevelAssetPath(int32_t dayIndex) {
    // Three levels to a world, both numbered from 1: index 0 is 1-1, and index 4 gives 4 / 3 + 1 =
    // 2 and 4 % 3 + 1 = 2, so 2-2.
    return LevelAssetPath(dayIndex / 3 + 1, dayIndex % 3 + 1);
}

std::string LevelAssetPath(int32_t world, int32_t level) {
    return "GameConfig/Levels/" + std::to_string(world) + "-" + std::to_string(level) + "_Config";
}

int32_t RankGain(int32_t rank) {
    return DailyRewardPoints(rank);
}

// The tiers add up: rank 3 on a Wood day earns TOP5, TOP10, CLIMBER_FOREST and FOREST_X3. No rank
// earns nothing.
std::vector<AchievementNames> YesterdayAchievements(std::optional<int32_t> rank,
                                                    Expansion yesterdayExpansion) {
    std::vector<AchievementNames> earned;
    if (!rank) return earned;
    const int32_t r = *rank;
    const bool placed = r >= 1;
    if (r == 1) earned.push_back(AchievementNames::DAILY_WINNER);
    if (placed && r <= 5) earned.push_back(AchievementNames::DAILY_TOP5);
    if (placed && r <= 10) {
        earned.push_back(AchievementNames::DAILY_TOP10);
        if (yesterdayExpansion == Expansion::Wood) earned.push_back(AchievementNames::DAILY_CLIMBER_FOREST);
        if (yesterdayExpansion == Expansion::Desert) earned.push_back(AchievementNames::DAILY_CLIMBER_DESERT);
    }
    // Depends on having a rank, not on its height: rank 40 on a Desert day still earns
    // DAILY_DESERT_X3.
    if (yesterdayExpansion == Expansion::Wood) earned.push_back(AchievementNames::DAILY_FOREST_X3);
    if (yesterdayExpansion == Expansion::Desert) earned.push_back(AchievementNames::DAILY_DESERT_X3);
    return earned;
}

std::vector<Marker> Markers(const ZEV::Rules::GameConfigSO& config) {
    // The match's score popup lists the same rules from the match configuration: one plan for both.
    return ScorePopupPlan::DailyRows(
        ZEV::Rules::MakeRulesConfig(config, ZEV::Rules::GameType::DailyChallenge));
}

// Adds at most one tag per face, for its Base rotation; a face without one adds nothing.
std::string FaceTags(const std::vector<ZEV::Rules::DiceFaceSO>& faces) {
    std::string tags;
    for (const auto& face : faces)
        for (const auto& [rotation, graphic] : face.prefabNameDictionary)
            if (rotation == Rotations::Base) {
                tags += "<sprite name=\"" + ScorePopupPlan::FaceSpriteName(graphic.prefabName) + "\">";
                break;
            }
    return tags;
}

namespace Redeem {

// Works back from the totals after redeeming: 120 and 80 with 30 redeemed give 90 and 50. A total
// smaller than the points stops at 0.
Previous PreviousValues(int32_t postExperience, int32_t totalRedeemed, int32_t redeemable) {
    return {std::max(0, postExperience - redeemable), std::max(0, totalRedeemed - redeemable)};
}

std::string GainText(const std::string& gainLabel, int32_t yesterdayRank) {
    return gainLabel + " " + std::to_string(RankGain(yesterdayRank)) + kStarTag;
}

std::string RankText(const std::string& rankLabel, int32_t yesterdayRank) {
    return std::string(kRankTag) + " " + rankLabel + " #" + std::to_string(yesterdayRank);
}

std::string TotalText(int32_t total) {
    return std::to_string(total) + kStarTag;
}

}  // namespace Redeem

}  // namespace DailyChallengePlan
