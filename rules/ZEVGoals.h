#pragma once

#include <array>
#include <cstdint>

#include "rules/Enums.h"

namespace ZEV::Rules {

// One goal of the match; the goal checks set the marks when a turn is passed, and a mark stays.
struct ZEVGoal {
    Rules::GoalType goalType = Rules::GoalType::None;
    bool consolidatedEarly = false;
    bool consolidatedLate = false;
    int32_t roundLimit = 0;  // last turn index that still counts as early

    ZEVGoal() = default;
    ZEVGoal(Rules::GoalType type, int32_t limit) : goalType(type), roundLimit(limit) {}
    ZEVGoal Copy() const { return *this; }

    Rules::GoalType GoalType() const { return goalType; }
    bool ConsolidatedEarly() const { return consolidatedEarly; }
    bool ConsolidatedLate() const { return consolidatedLate; }
    int32_t RoundLimit() const { return roundLimit; }

    bool operator==(const ZEVGoal&) const = default;
};

// The three goals, in goal order.
struct ZEVGoals {
    static constexpr size_t kGoalCount = 3;
    std::array<ZEVGoal, kGoalCount> goals{};

    ZEVGoals Copy() const { return *this; }
    const std::array<ZEVGoal, kGoalCount>& Goals() const { return goals; }

    bool operator==(const ZEVGoals&) const = default;
};

}  // namespace ZEV::Rules
