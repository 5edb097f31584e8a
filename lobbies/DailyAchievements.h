#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "rules/Enums.h"

// Yesterday's placing earns its achievements once per server day, whatever the number of visits.
namespace DailyAchievements {

// The stored key of the last server day whose placing was counted for the player.
std::string LastEvaluatedKey(const std::string& playerId);

// Adds the progress of yesterday's placing (DailyChallengePlan::YesterdayAchievements) unless the day
// `yesterday` (days since 1970) was counted already, and remembers it. Returns whether it counted.
bool CountOnce(const std::string& playerId, int64_t yesterday, std::optional<int32_t> rank,
               ZEV::Rules::Expansion yesterdayExpansion);

}  // namespace DailyAchievements
