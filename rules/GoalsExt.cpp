/*
 * Decides which goals suit an expansion or game type, and converts expansions to list positions
 * and back. GetGoalCompatibility alone holds the number ranges; the two getters each return one
 * half of its answer, and GetCompatibleGoals filters the declared goals through the expansion
 * getter.
 */
#include "rules/GoalsExt.h"

#include <stdexcept>

#include "rules/EnumNames.h"

namespace ZEV::Rules {

std::optional<GoalCompatibility> GetGoalCompatibility(GoalType goal) {
    auto n = static_cast<int32_t>(goal);
    if (n >= 1 && n <= 12) return GoalCompatibility{Expansion::None, std::nullopt};
    if (n >= 13 && n <= 21) return GoalCompatibility{std::nullopt, GameType::DailyChallenge};
    if (n >= 22 && n <= 24) return GoalCompatibility{Expansion::Wood, std::nullopt};
    if (n >= 25 && n <= 27) return GoalCompatibility{Expansion::Desert, std::nullopt};
    return std::nullopt;
}

namespace GoalsExt {

std::optional<Expansion> GetCompatibleExpansion(GoalType goal) {
    auto c = GetGoalCompatibility(goal);
    return c ? c->CompatibleExpansion : std::nullopt;
}

std::optional<GameType> GetCompatibleGameType(GoalType goal) {
    auto c = GetGoalCompatibility(goal);
    return c ? c->CompatibleGameType : std::nullopt;
}

// Goals without an expansion yield nullopt, which equals no Expansion value, so they drop out.
// Wood gives goals 22 to 24, None gives 1 to 12, and Classic gives an empty list.
std::vector<GoalType> GetCompatibleGoals(Expansion expansion) {
    std::vector<GoalType> out;
    for (GoalType g : EnumValues<GoalType>())
        if (GetCompatibleExpansion(g) == expansion) out.push_back(g);
    return out;
}

}  // namespace GoalsExt

namespace SpiritEnumExt {

int32_t GetSpiritIndex(Expansion expansion) {
    auto values = EnumValues<Expansion>();
    for (size_t i = 0; i < values.size(); ++i)
        if (values[i] == expansion) return static_cast<int32_t>(i);
    // An undeclared value gets the same index as the first listed expansion.
    return 0;
}

Expansion GetExpansionFromIndex(int32_t index) {
    auto values = EnumValues<Expansion>();
    if (index < 0 || static_cast<size_t>(index) >= values.size())
        throw std::out_of_range("expansion index " + std::to_string(index) + " is outside 0..3");
    return values[static_cast<size_t>(index)];
}

}  // namespace SpiritEnumExt

}  // namespace ZEV::Rules
