#pragma once

#include <cstdint>
#include <vector>

#include "results/ScoreHudPlan.h"
#include "rules/Readonly.h"

// The rows of the end-of-match count-up, in order, with their values and the total shown once each row
// closes, and the waits between them (game time: speed mode halves them).
namespace CountUpPlan {

using ScoreHudPlan::Category;

inline constexpr float kSetupSeconds = 0.5f;
inline constexpr float kRowSeconds = 0.5f;
inline constexpr float kShownSeconds = 1.5f;  // after a row whose board animation showed points
inline constexpr float kPartySeconds = 2.0f;
inline constexpr const char* kPartySound = "Party";

struct Row {
    Category category = Category::Exit;
    int32_t value = 0;
    int32_t totalAfter = 0;  // the total text once the row closes
    bool operator==(const Row&) const = default;
};

// Village rows only with a village on the board, the expansion row only for an expansion with its own
// score, the goal row only with a goal; the others always. The last total is the final score.
std::vector<Row> PlanRows(const ZEV::PublicAndInterfaces::IReadonlyMatchState& state);

// Whether a row waits its 1.5 s: the exit row always, the others when the board showed points.
bool WaitsAfter(Category category, bool shown);

bool HasGoals(const ZEV::PublicAndInterfaces::IReadonlyMatchState& state);

}  // namespace CountUpPlan
