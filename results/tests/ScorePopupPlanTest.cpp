/*
 * Feeds hand-built match states and rule settings to the functions that decide what the score
 * breakdown shows, and compares the resulting texts and flags. No scene is built: PlanInit settles
 * what is visible for a match, PlanRefresh fills the totals and rows, and further functions cover
 * the dice faces, the daily rules and the error line. The tests build their own states, so they do
 * not depend on one another.
 */
#include "results/ScorePopupPlan.h"

#include <gtest/gtest.h>

#include "results/tests/ResultsTestSupport.h"

namespace {

using namespace ResultsTest;
using namespace ScorePopupPlan;
using Kind = DailyRow::Kind;

TEST(ScorePopupPlan, AGoalMetThisTurnWaitsForThePassBeforeItCounts) {
    ZEVMatchState state = StateOf();  // early 4, late 1
    auto& goals = state.goals.goals;
    goals[1].consolidatedEarly = true;
    goals[2].consolidatedLate = true;
    auto& now = state.player.playerScore;
    auto& then = state.player.previousPlayerScore;
    then.exitScore = 8;
    then.secondGoalScore = 4;
    now.exitScore = 12;
    now.secondGoalScore = 4;
    now.thirdGoalScore = 1;
    now.firstGoalScore = 4;  // met during this turn
    // Exits rise from 8 to 12 and the third goal from 0 to 1, so the total gains 5. The goals row
    // gains 5 as well, but from other parts: the first goal's 4, which the total leaves out, and
    // the same 1.
    const ScorePopupPlan::Refresh r = PlanRefresh(state);
    EXPECT_EQ(r.goalCards[0], "0/4");
    EXPECT_EQ(r.goalCards[1], "4/4");
    EXPECT_EQ(r.goalCards[2], "1/4");
    // 12 + 4 + 1 counted, the goal met this turn left out of the total and the gain...
    EXPECT_EQ(r.total, "17");
    EXPECT_EQ(r.before, "12");
    EXPECT_EQ(r.gain, "+5");
    // ...but not out of the goals row.
    EXPECT_EQ(r.rows[6].before, "4");
    EXPECT_EQ(r.rows[6].gain, "+5");
    EXPECT_TRUE(r.rows[6].gainShown);
    EXPECT_EQ(r.rows[0].gain, "+4");
    EXPECT_EQ(r.rows[1].gain, "0");
    EXPECT_FALSE(r.rows[1].gainShown);
}

TEST(ScorePopupPlan, InitListsTheGoalsAndTheRulesButtonByVariant) {
    ZEVMatchState state = StateOf(Expansion::Classic);
    state.goals.goals[0] = ZEV::Rules::ZEVGoal(GoalType::FullRowOrColumn, 3);
    // A default-made goal stands for an empty slot: its card is hidden while the remaining goals
    // keep the section up.
    state.goals.goals[2] = ZEV::Rules::ZEVGoal();
    InitPlan plan = PlanInit(state, false, false);
    EXPECT_TRUE(plan.goals[0].shown);
    EXPECT_EQ(plan.goals[0].title, "GOAL_FULLROWORCOLUMN_TITLE");
    EXPECT_EQ(plan.goals[0].description, "GOAL_FULLROWORCOLUMN_DESCR");
    EXPECT_EQ(plan.goals[0].card, "GoalCards/GoalPrefab2");
    EXPECT_FALSE(plan.goals[2].shown);
    EXPECT_TRUE(plan.goalsShown);
    EXPECT_EQ(plan.padding.bottom, 594);
    EXPECT_EQ(PlanInit(state, true, false).padding.top, 72);
    EXPECT_FALSE(plan.infoButtonShown);
    EXPECT_FALSE(plan.expansionShown);
    for (Expansion e : {Expansion::Wood, Expansion::Desert}) {
        EXPECT_TRUE(PlanInit(StateOf(e), false, false).infoButtonShown);
        EXPECT_TRUE(PlanInit(StateOf(e), false, false).expansionShown);
    }
    EXPECT_FALSE(PlanInit(StateOf(Expansion::None), false, false).infoButtonShown);
    for (auto& goal : state.goals.goals) goal = ZEV::Rules::ZEVGoal();
    EXPECT_FALSE(PlanInit(state, false, false).goalsShown);
}

TEST(ScorePopupPlan, FaceSpriteNames) {
    // The last two characters are dropped, then the first letter is a capital and the rest are
    // lowered. A two-letter name is cut to nothing, while a single letter is too short to cut and
    // is just capitalised.
    const struct {
        const char* prefab;
        const char* sprite;
    } cases[] = {{"HighwayCurve_0", "Highwaycurve"},
                 {"RAILSTATION_1", "Railstation"},
                 {"ab", ""},
                 {"x", "X"},
                 {"", ""}};
    for (const auto& c : cases) EXPECT_EQ(FaceSpriteName(c.prefab), c.sprite) << c.prefab;
    const ZEVMatchState state = StateOf();
    const DiceStrips strips = Strips(state);
    ASSERT_EQ(strips.dice.size(), 4u);
    for (const auto& strip : strips.dice) {
        EXPECT_TRUE(strip.starts_with("<sprite name=\"")) << strip;
        // A face adds one tag, so counting the opening brackets counts the faces: six to a die.
        EXPECT_EQ(std::count(strip.begin(), strip.end(), '<'), 6) << strip;
    }
    EXPECT_EQ(std::count(strips.special.begin(), strips.special.end(), '<'), 6);
}

TEST(ScorePopupPlan, DailyRulesRowsOnlyForWhatDiffers) {
    ZEVRulesConfig config = BaseConfig(1);
    config.turnCount = 6;
    EXPECT_EQ(
        DailyRows(config),
        (std::vector<DailyRow>{{"LayoutElements/Proto/DailyModifiers/CustomTurns", Kind::Text, "6", 0}}));
    config.useCustomSpecialDices = true;
    config.centralScoreMultiplier = 2;
    config.goalScoreMultiplier = 3;  // gets no row
    // Zero is a changed multiplier like the 2 above, so the errors row appears and carries 0 as
    // its value.
    config.errorScoreMultiplier = 0;
    const auto rows = DailyRows(config);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[1].resource, "LayoutElements/Proto/DailyModifiers/CustomDice");
    EXPECT_EQ(rows[1].kind, Kind::Plain);
    EXPECT_EQ(rows[2], (DailyRow{"LayoutElements/Proto/DailyModifiers/CentreTiles", Kind::Value, "", 2}));
    EXPECT_EQ(rows[3], (DailyRow{"LayoutElements/Proto/DailyModifiers/Errors", Kind::Value, "", 0}));
}

TEST(ScorePopupPlan, ErrorsSplitIntoTheTurnsAndThePermanentOnes) {
    ZEVMatchState state = StateOf();
    state.player.playerScore.errorScore = -7;
    // The permanent part is passed in and the rest is what remains of the score: -7 less -4 leaves
    // -3.
    const Errors e = PlanErrors(state, -4);
    EXPECT_EQ(e.normal, "-3");
    EXPECT_EQ(e.permanent, "-4");
    EXPECT_EQ(e.total, "-7");
}

}  // namespace
