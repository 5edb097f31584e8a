#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/ZEVAchievementManager.h"
#include "results/ScorePopupPlan.h"
#include "rules/Enums.h"
#include "rules/assets/GameConfigSO.h"

// The daily challenge's tables: countdown, level asset by day index, rewards by rank, the achievements of
// yesterday's placing and the special-rule markers of a challenge.
namespace DailyChallengePlan {

inline constexpr const char* kCountdownPrefix = "<mspace=0.62em>";
inline constexpr int32_t kSecondsPerDay = 86400;

// The server's date and time as the backend sends it ("2026-12-27T10:30:15.250Z"); none for other text.
struct ServerTime {
    int64_t day = 0;  // days since 1970-01-01
    int32_t hour = 0, minute = 0, second = 0;
};
std::optional<ServerTime> ParseServerTime(const std::string& text);

// Seconds left until the end of the calendar day of the given time of day: 1 to 86400.
int32_t RemainingSeconds(int32_t hour, int32_t minute, int32_t second);
// The prefix, then hours unpadded, minutes and seconds in two digits.
std::string Countdown(int32_t remainingSeconds);

// The page's one countdown, `elapsed` seconds after the server time it was started with; none once that
// server day has ended, when the page fetches the new day instead of counting from 24:00:00 again.
std::optional<std::string> CountdownAfter(const ServerTime& start, int64_t elapsed);

// "GameConfig/Levels/" + (i / 3 + 1) + "-" + (i % 3 + 1) + "_Config".
std::string LevelAssetPath(int32_t dayIndex);
// The level-test form: both numbers as given.
std::string LevelAssetPath(int32_t world, int32_t level);

// Reward points that yesterday's rank is worth; no rank (0 or below) counts 400.
int32_t RankGain(int32_t rank);

// The progress steps of yesterday's placing, one each, in the order they are added. `rank` is none without
// an own entry in yesterday's board; -1 is an entry without a score.
std::vector<AchievementNames> YesterdayAchievements(std::optional<int32_t> rank,
                                                    ZEV::Rules::Expansion yesterdayExpansion);

// The special-rule markers of a challenge, slot by slot from slot 0.
using Marker = ScorePopupPlan::DailyRow;
std::vector<Marker> Markers(const ZEV::Rules::GameConfigSO& config);
// The today row opens its second line of markers beyond five.
inline bool NeedsSecondRow(size_t markers) {
    return markers > 5;
}
// A goal multiplier of -1 is shown on every goal instead of a marker of its own.
inline bool GoalMarksShown(int32_t goalScoreMultiplier) {
    return goalScoreMultiplier == -1;
}

// "<sprite name="X">" per face, in face order, X the face's unrotated art less its last two characters.
std::string FaceTags(const std::vector<ZEV::Rules::DiceFaceSO>& faces);

// The reward recap's texts and starting values.
namespace Redeem {

inline constexpr const char* kStarTag = "<sprite name=\"IconStar\">";
inline constexpr const char* kRankTag = "<sprite name=\"IconRank\">";

// The values before the redeem, clamped at 0.
struct Previous {
    int32_t experience = 0;
    int32_t redeemedPoints = 0;
};
Previous PreviousValues(int32_t postExperience, int32_t totalRedeemed, int32_t redeemable);

// gainLabel and rankLabel are the localised "REDEEM_YESTERDAY_GAIN" and "REDEEM_YESTERDAY_RANK".
std::string GainText(const std::string& gainLabel, int32_t yesterdayRank);
std::string RankText(const std::string& rankLabel, int32_t yesterdayRank);
std::string TotalText(int32_t total);
inline std::string ToGoText(int32_t points) {
    return "+" + std::to_string(points);
}
// The warning marker: more points waiting than yesterday alone gave.
inline bool WarningShown(int32_t totalRedeemed, int32_t yesterdayRank) {
    return totalRedeemed > RankGain(yesterdayRank);
}

}  // namespace Redeem

}  // namespace DailyChallengePlan
