#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "rules/Enums.h"

namespace ZEV::Rules {

// What a goal fits: an expansion or a game type, never both. GoalType::None fits nothing.
struct GoalCompatibility {
    std::optional<Expansion> CompatibleExpansion;
    std::optional<GameType> CompatibleGameType;
};

// Nullopt for an undeclared number or for None.
std::optional<GoalCompatibility> GetGoalCompatibility(GoalType goal);

namespace GoalsExt {
std::optional<Expansion> GetCompatibleExpansion(GoalType goal);
std::optional<GameType> GetCompatibleGameType(GoalType goal);
// Ascending goal order; the daily-challenge goals are never offered here.
std::vector<GoalType> GetCompatibleGoals(Expansion expansion);
}  // namespace GoalsExt

namespace SpiritEnumExt {
int32_t GetSpiritIndex(Expansion expansion);
Expansion GetExpansionFromIndex(int32_t index);  // throws std::out_of_range outside 0..3
}  // namespace SpiritEnumExt

}  // namespace ZEV::Rules
