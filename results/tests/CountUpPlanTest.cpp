/*
 * Checks the plan behind the count-up without a scene: which rows a match gets and in what order,
 * how the running total grows from row to row, and which rows hold the display for longer. The
 * states are built by hand, so the expected numbers can be read from each test.
 */
#include "results/CountUpPlan.h"

#include <gtest/gtest.h>

#include "results/tests/ResultsTestSupport.h"

namespace {

using namespace ResultsTest;
using namespace CountUpPlan;

std::vector<Category> Categories(const std::vector<Row>& rows) {
    std::vector<Category> out;
    for (const auto& r : rows) out.push_back(r.category);
    return out;
}

TEST(CountUpPlan, RowsRunByWhatTheMatchHas) {
    const std::vector<Category> basics{Category::Exit, Category::Center, Category::Highway,
                                       Category::Railway};
    ZEVMatchState classic = StateOf(Expansion::Classic);
    // Default goals leave the classic match without a goals row, so only the four basics and the
    // errors remain.
    for (auto& goal : classic.goals.goals) goal = ZEV::Rules::ZEVGoal();
    auto expected = basics;
    expected.push_back(Category::Errors);
    EXPECT_EQ(Categories(PlanRows(classic)), expected);

    ZEVMatchState wood = StateOf(Expansion::Wood);
    DrawCell(wood, 3, 3);
    // The board hands out read-only cells, so a copy is changed into a village and written back.
    auto cell = *wood.board.GetCellReadOnly(CellIndex(3, 3));
    cell.ResetCell(CellIndex(3, 3), ZEV::Rules::CellSpecialContent::Village);
    wood.board.SetCell(CellIndex(3, 3), cell);
    expected = basics;
    expected.insert(expected.end(),
                    {Category::Villages, Category::Expansion, Category::Goals, Category::Errors});
    EXPECT_EQ(Categories(PlanRows(wood)), expected);
}

// The exit row brings the total to 20 and the centre row to 20 + 5 = 25. The goals share one row
// worth 4 + 1 = 5. PlayerScore() leaves the errors out, so the last row's total is that score with
// -9 added.
TEST(CountUpPlan, TheTotalEndsAtTheFinalScore) {
    ZEVMatchState state = StateOf(Expansion::None);
    auto& s = state.player.playerScore;
    s.exitScore = 20;
    s.centerScore = 5;
    s.longestHighwayScore = 6;
    s.longestRailwayScore = 4;
    s.firstGoalScore = 4;
    s.thirdGoalScore = 1;
    s.errorScore = -9;
    const auto rows = PlanRows(state);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front().totalAfter, 20);
    EXPECT_EQ(rows[1].totalAfter, 25);
    EXPECT_EQ(rows.back().category, Category::Errors);
    EXPECT_EQ(rows.back().value, -9);
    EXPECT_EQ(rows.back().totalAfter, state.player.PlayerScore() + s.ErrorScore());
    const Row goals = rows[rows.size() - 2];
    EXPECT_EQ(goals.category, Category::Goals);
    EXPECT_EQ(goals.value, 5);
}

TEST(CountUpPlan, OnlyTheExitRowWaitsWithoutPoints) {
    // The exit row waits even with nothing to show, while any other row tested here needs points.
    EXPECT_TRUE(WaitsAfter(Category::Exit, false));
    EXPECT_FALSE(WaitsAfter(Category::Railway, false));
    EXPECT_TRUE(WaitsAfter(Category::Errors, true));
}

}  // namespace
