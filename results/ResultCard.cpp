/*
 * Works out what a result screen shows from a match state, as plain data with no widgets involved.
 * Plan reads the player's scores, the match configuration, the goals and the board, and uses
 * IconFor to turn each multiplier into an icon.
 */
#include "results/ResultCard.h"

namespace ResultCard {

using ZEV::Rules::CellIndex;
using ZEV::Rules::CellSpecialContent;
using ZEV::Rules::Expansion;
using ZEV::Rules::GoalType;
using ZEV::Rules::ZEVBoard;

// A multiplier of 1 changes nothing and gets no icon: -1 gives Negative, 0 gives Zero, 2 gives
// Positive.
MultiplierIcon IconFor(int32_t multiplier) {
    if (multiplier < 0) return MultiplierIcon::Negative;
    if (multiplier == 0) return MultiplierIcon::Zero;
    if (multiplier > 1) return MultiplierIcon::Positive;
    return MultiplierIcon::None;
}

namespace {

// Scans the inner cells only, whose indices run from 1 up to and including the inner size.
bool HasVillage(const ZEVBoard& board) {
    for (int32_t x = 1; x <= ZEVBoard::kInnerSizeX; ++x)
        for (int32_t y = 1; y <= ZEVBoard::kInnerSizeY; ++y)
            if (board.GetCellSpecialContent(CellIndex(x, y)) == CellSpecialContent::Village) return true;
    return false;
}

}  // namespace

Content Plan(const ZEV::PublicAndInterfaces::IReadonlyMatchState& matchState) {
    const auto& score = matchState.Player().PlayerScoreRef();
    const auto& config = matchState.MatchStateConfig();
    Content c;
    // Listed in Category order, as are the multipliers below; both must change together with the
    // enum. The three goal scores share one entry.
    c.values = {score.ExitScore(),
                score.CenterScore(),
                score.LongestHighwayScore(),
                score.LongestRailwayScore(),
                score.VillagesScore(),
                score.ExpansionScore(),
                score.FirstGoalScore() + score.SecondGoalScore() + score.ThirdGoalScore(),
                score.ErrorScore()};
    // The error score is added like the others, so it lowers the total only when it is itself
    // negative.
    for (int32_t value : c.values) c.total += value;
    c.expansionRow =
        config.availableExpansion != Expansion::None && config.availableExpansion != Expansion::Classic;
    // One goal of a type other than None is enough to show the row.
    for (const auto& goal : matchState.Goals().Goals())
        if (goal.GoalType() != GoalType::None) c.goalRow = true;
    c.villagesRow = HasVillage(matchState.Board());
    const std::array<int32_t, kCategoryCount> multipliers = {
        config.networkScoreMultiplier, config.centralScoreMultiplier,  config.highwayScoreMultiplier,
        config.railwayScoreMultiplier, config.villagesScoreMultiplier, config.expansionScoreMultiplier,
        config.goalScoreMultiplier,    config.errorScoreMultiplier};
    for (int i = 0; i < kCategoryCount; ++i)
        c.icons[static_cast<size_t>(i)] = IconFor(multipliers[static_cast<size_t>(i)]);
    return c;
}

}  // namespace ResultCard
