/*
 * Turns the state of a finished match into count-up rows, each holding its own value and the
 * running total after it. A fixed table sets the order, and a row whose feature the match lacks is
 * dropped before it can touch the total.
 */
#include "results/CountUpPlan.h"

namespace CountUpPlan {

bool HasGoals(const ZEV::PublicAndInterfaces::IReadonlyMatchState& state) {
    for (const auto& goal : state.Goals().Goals())
        if (goal.GoalType() != ZEV::Rules::GoalType::None) return true;
    return false;
}

std::vector<Row> PlanRows(const ZEV::PublicAndInterfaces::IReadonlyMatchState& state) {
    const auto& s = state.Player().PlayerScoreRef();
    const bool villages = ScoreHudPlan::HasVillages(state);
    const bool expansion = ScoreHudPlan::HasExpansionRow(state.MatchStateConfig().availableExpansion);
    const bool goals = HasGoals(state);
    // The order of this table is the order of the count-up, so moving an entry changes the totals
    // of the rows between its old and new place.
    const struct {
        Category category;
        bool runs;
        int32_t value;
    } all[] = {
        {Category::Exit, true, s.ExitScore()},
        {Category::Center, true, s.CenterScore()},
        {Category::Highway, true, s.LongestHighwayScore()},
        {Category::Railway, true, s.LongestRailwayScore()},
        {Category::Villages, villages, s.VillagesScore()},
        {Category::Expansion, expansion, s.ExpansionScore()},
        {Category::Goals, goals, s.FirstGoalScore() + s.SecondGoalScore() + s.ThirdGoalScore()},
        {Category::Errors, true, s.ErrorScore()},
    };
    std::vector<Row> rows;
    // Values of 20, 5 and 4 in the first three rows give totals of 20, 25 and 29.
    int32_t total = 0;
    for (const auto& step : all) {
        if (!step.runs) continue;
        total += step.value;
        rows.push_back({step.category, step.value, total});
    }
    return rows;
}

bool WaitsAfter(Category category, bool shown) {
    return category == Category::Exit || shown;
}

}  // namespace CountUpPlan
